/*
 * Takes the mesh of a scene's building from a ModelerSession, groups its facets by colour and
 * writes them as an OBJ file with a material library beside it. Each colour is reduced to a byte
 * key first, and the grouping, the material names and the library's values are all taken from that
 * key, so usemtl and newmtl lines agree. Both files are open before anything is written to either.
 * Each failure prints a reason to stderr and answers exit code 1.
 */
#include "plughost/ModelerMesh.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

#include "host/FacetMesh.h"
#include "plughost/ModelerSession.h"

namespace {

using ColorKey = std::tuple<int, int, int, int>;

// The colour as bytes, as the building chose it from its record.
ColorKey KeyOf(const TMCColorRGBA& c) {
  // Adding 0.5 rounds to the nearest byte where the cast alone would cut off: 0.5 gives 127.5 +
  // 0.5 = 128.
  const auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  return {byte(c.red), byte(c.green), byte(c.blue), byte(c.alpha)};
}

// Two hex digits a channel, so {255, 150, 60, 255} becomes color_ff963cff and equal keys get equal
// names.
std::string MaterialName(const ColorKey& key) {
  char name[32];
  std::snprintf(name, sizeof name, "color_%02x%02x%02x%02x", std::get<0>(key), std::get<1>(key), std::get<2>(key),
                std::get<3>(key));
  return name;
}

std::string MaterialLibraryFor(const std::string& output) {
  const std::size_t slash = output.find_last_of('/');
  const std::size_t dot = output.find_last_of('.');
  // A dot counts only after the last slash: out/mesh.obj gives out/mesh.mtl, while out.v2/mesh has
  // no extension and gives out.v2/mesh.mtl.
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? output.substr(0, dot) : output) + ".mtl";
}

}  // namespace

void AddModelerMeshOptions(CLI::App& command, ModelerMeshOptions& options) {
  command.add_flag("--modeler", options.fModeler, "the modeler's mesh, coloured by selection, a material per colour");
  command.add_flag("--flat", options.fFlat, "with --modeler: the flat-shaded mesh");
  command.add_flag("--active-level", options.fActiveLevel, "with --modeler: the mesh of the active level alone");
}

int RunModelerMesh(const HostOptions& options, const std::string& scene, const std::string& output,
                   const ModelerMeshOptions& modeler) {
  ModelerSession session(options);
  if (!session.Open("mesh", scene)) return 1;
  TMCCountedPtr<FacetMesh> mesh;
  if (session.View().GetModelerMesh(modeler.fFlat ? 1 : 0, modeler.fActiveLevel ? 1 : 0, &mesh) != MC_S_OK || !mesh) {
    std::fprintf(stderr, "plughost mesh: the building gave no modeler mesh\n");
    return 1;
  }
  const uint32 facets = mesh->GetFacetCount();
  // fColors is indexed by facet, so it is used only when it has one entry for each; otherwise
  // every facet becomes opaque white.
  const bool colored = mesh->fColors.GetElemCount() == facets;
  // The map sorts by key, so the order of first appearance is kept apart; the library and the face
  // groups both follow it.
  std::vector<ColorKey> order;
  std::map<ColorKey, std::vector<uint32>> byColor;
  for (uint32 f = 0; f < facets; ++f) {
    const ColorKey key = colored ? KeyOf(mesh->fColors[f]) : ColorKey{255, 255, 255, 255};
    auto [entry, added] = byColor.try_emplace(key);
    if (added) order.push_back(key);
    entry->second.push_back(f);
  }
  const std::string library = MaterialLibraryFor(output);
  std::FILE* materials = std::fopen(library.c_str(), "w");
  // The OBJ is opened only once the library is, so a null `file` covers both failures and
  // `materials` tells which path to name.
  std::FILE* file = materials ? std::fopen(output.c_str(), "w") : nullptr;
  if (!file) {
    if (materials) std::fclose(materials);
    std::fprintf(stderr, "plughost mesh: cannot create %s\n", materials ? output.c_str() : library.c_str());
    return 1;
  }
  for (const ColorKey& key : order)
    std::fprintf(materials, "newmtl %s\nKd %.6g %.6g %.6g\nd %.6g\n\n", MaterialName(key).c_str(),
                 std::get<0>(key) / 255.0, std::get<1>(key) / 255.0, std::get<2>(key) / 255.0,
                 std::get<3>(key) / 255.0);
  // The library lies in the OBJ's own folder, so mtllib takes the bare file name.
  const std::size_t slash = library.find_last_of('/');
  std::fprintf(file, "# modeler mesh of %s\nmtllib %s\no modeler\n", scene.c_str(),
               (slash == std::string::npos ? library : library.substr(slash + 1)).c_str());
  const uint32 vertices = mesh->GetVertexCount();
  // Faces use one index for both v and vn, which holds only with exactly one normal a vertex.
  const bool hasNormals = mesh->fNormals.GetElemCount() == vertices;
  for (uint32 i = 0; i < vertices; ++i)
    std::fprintf(file, "v %.9g %.9g %.9g\n", mesh->fVertices[i].x, mesh->fVertices[i].y, mesh->fVertices[i].z);
  for (uint32 i = 0; hasNormals && i < vertices; ++i)
    std::fprintf(file, "vn %.9g %.9g %.9g\n", mesh->fNormals[i].x, mesh->fNormals[i].y, mesh->fNormals[i].z);
  for (const ColorKey& key : order) {
    std::fprintf(file, "usemtl %s\n", MaterialName(key).c_str());
    for (const uint32 f : byColor[key]) {
      const TIndex3& t = mesh->fFacets[f];
      // OBJ counts from 1, so facet (0, 1, 2) becomes "f 1//1 2//2 3//3"; the empty middle place
      // means no texture coordinate.
      if (hasNormals)
        std::fprintf(file, "f %u//%u %u//%u %u//%u\n", t.a + 1, t.a + 1, t.b + 1, t.b + 1, t.c + 1, t.c + 1);
      else
        std::fprintf(file, "f %u %u %u\n", t.a + 1, t.b + 1, t.c + 1);
    }
  }
  // Closing flushes what is still buffered, so a full disk may show only here. Both files are
  // closed before either result is tested, which leaves no stream open on failure.
  const bool written = std::fclose(file) == 0;
  const bool libraryWritten = std::fclose(materials) == 0;
  if (!written || !libraryWritten) {
    std::fprintf(stderr, "plughost mesh: cannot write %s\n", written ? library.c_str() : output.c_str());
    return 1;
  }
  std::printf("%u triangle(s), %u vertices, %zu material(s) written to %s\n", facets, vertices, order.size(),
              output.c_str());
  return 0;
}

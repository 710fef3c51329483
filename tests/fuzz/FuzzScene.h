#pragma once
// The scene targets' host: both bundles loaded once into a headless host, and the steps
// every scene target takes: read a document through the bundles, mesh what it holds,
// write it back.

#include <memory>
#include <string>
#include <vector>

#include "host/FacetMesh.h"
#include "host/interfaces/I3DExGeometricPrimitive.h"
#include "host/interfaces/InterfaceIds.h"
#include "runtime/Bundle.h"
#include "runtime/SceneDocument.h"
#include "runtime/TokenStream.h"
#include "tests/fuzz/FuzzHost.h"

class FuzzScene {
 public:
  static FuzzScene& Get() {
    static FuzzScene* scene = new FuzzScene();
    return *scene;
  }

  HostEnvironment& Environment() { return *fEnvironment; }

  // Reads `text` into `document`; answers whether the whole document was read.
  bool Read(const std::string& text, SceneDocument& document) {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(text);
    std::string error;
    std::vector<std::string> warnings;
    return document.Read(*stream, fBundles, error, warnings) == MC_S_OK;
  }

  // Asks every primitive for its facet mesh; each mesh's facets name its own vertices.
  static void Mesh(const SceneDocument& document) {
    for (const SceneDocument::Primitive& primitive : document.GetPrimitives()) {
      TMCCountedPtr<I3DExGeometricPrimitive> geometry;
      if (primitive.fComponent->QueryInterface(IID_I3DExGeometricPrimitive, geometry.AsSlot()) != MC_S_OK || !geometry)
        continue;
      TMCCountedPtr<FacetMesh> mesh;
      if (geometry->GetFacetMesh(0, &mesh) != MC_S_OK || !mesh) continue;
      for (uint32 f = 0; f < mesh->GetFacetCount(); ++f) {
        const TIndex3& facet = mesh->fFacets[f];
        FUZZ_CHECK(facet.a < mesh->GetVertexCount() && facet.b < mesh->GetVertexCount() &&
                   facet.c < mesh->GetVertexCount());
      }
    }
  }

  static std::string Write(const SceneDocument& document) {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
    document.Write(*stream);
    stream->GetIOStream()->EndLine();
    return std::string(stream->GetText());
  }

 private:
  FuzzScene() : fEnvironment(std::make_unique<HostEnvironment>(FuzzFolder("scene"))) {
    fEnvironment->Parts().SetEcho(false);
    for (const char* name : {"Stavelo", "Velmora"}) {
      fOwned.push_back(Bundle::Load(std::string(PLUGHOST_BUNDLE_DIR) + "/lib" + name + ".so", *fEnvironment));
      fBundles.push_back(fOwned.back().get());
    }
  }

  std::unique_ptr<HostEnvironment> fEnvironment;
  std::vector<std::unique_ptr<Bundle>> fOwned;
  std::vector<Bundle*> fBundles;
};

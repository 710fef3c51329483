/*
 * Turns one closed outline into triangles with GLU and keeps only those that span an area.
 * RunTessellator feeds the points in; the callbacks gather each group's indices, split it into
 * triangles and pass them to CheckAndAdd, sharing one TessInfo. Vertices travel through GLU as
 * indices rather than addresses, because combining appends to the point array and may move it.
 * Failures inside callbacks are only recorded; both TesselatePolygon forms read the record after
 * GLU returns and cut their output back.
 */
#include "building/kernels/PTessellator.h"

#include <cmath>
#include <cstdint>

#include "host/MCTypes.h"
#include "host/TMCException.h"

namespace {

using GluCallback = void (*)();

// Index 0 becomes a null pointer, so a null datum is an ordinary vertex and no callback may treat
// it as absent.
void* DatumOf(int32 index) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(index)); }

int32 IndexOf(void* datum) { return static_cast<int32>(reinterpret_cast<std::intptr_t>(datum)); }

// Deletes the tessellator when the call ends, also by an exception.
class TessellatorHolder {
 public:
  explicit TessellatorHolder(GLUtesselator* tess) noexcept : fTess(tess) {}
  TessellatorHolder(const TessellatorHolder&) = delete;
  TessellatorHolder& operator=(const TessellatorHolder&) = delete;
  ~TessellatorHolder() { gluDeleteTess(fTess); }
  GLUtesselator* get() const { return fTess; }

 private:
  GLUtesselator* fTess;
};

// Only x and y are checked, since RunTessellator passes 0 for z; a z that is not a number reaches
// CheckAndAdd, which drops the triangle.
bool AllFinite(const TMCArrayBase<TVector3Template<float>>& points) {
  for (const TVector3Template<float>& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

// Runs the GLU tessellation call sequence over the first `count` points of info.points.
void RunTessellator(TessInfo& info, uint32 count) {
  TessellatorHolder tess(InitNewTesselator());
  GLdouble coords[3] = {0.0, 0.0, 0.0};  // one buffer for every vertex: GLU copies it
  gluTessBeginPolygon(tess.get(), &info);
  gluTessBeginContour(tess.get());
  for (uint32 j = 0; j < count; ++j) {
    const TVector3Template<float>& p = (*info.points)[j];
    coords[0] = p.x;
    coords[1] = p.y;
    coords[2] = 0.0;
    // The datum is the position in info.points without base, which MyTessVertex adds later.
    gluTessVertex(tess.get(), coords, DatumOf(static_cast<int32>(j)));
  }
  gluTessEndContour(tess.get());
  gluTessEndPolygon(tess.get());
}

}  // namespace

// i, j and k are positions in the current group, not vertex numbers. With base 10 an entry 12
// reads point 2, while the stored triangle keeps 12.
void TessInfo::CheckAndAdd(int32 i, int32 j, int32 k) {
  const int32 a = indices[i];
  const int32 b = indices[j];
  const int32 c = indices[k];
  const TVector3Template<float>& A = (*points)[static_cast<uint32>(a - base)];
  const TVector3Template<float>& B = (*points)[static_cast<uint32>(b - base)];
  const TVector3Template<float>& C = (*points)[static_cast<uint32>(c - base)];
  // Edges from A, in double (differences of floats are exact there in practice).
  const double ux = static_cast<double>(B.x) - A.x, uy = static_cast<double>(B.y) - A.y,
               uz = static_cast<double>(B.z) - A.z;
  const double vx = static_cast<double>(C.x) - A.x, vy = static_cast<double>(C.y) - A.y,
               vz = static_cast<double>(C.z) - A.z;
  const double cx = uy * vz - uz * vy;
  const double cy = uz * vx - ux * vz;
  const double cz = ux * vy - uy * vx;
  const double area2 = cx * cx + cy * cy + cz * cz;
  const double uu = ux * ux + uy * uy + uz * uz;
  const double vv = vx * vx + vy * vy + vz * vz;
  // Zero area, in any corner order: |u x v| is zero up to the rounding of the products
  // (relative 2^-40, far below any real sliver of float coordinates). Also drops a
  // triangle with coinciding corners and any that is not a number.
  constexpr double kRelative = 1.0 / 1099511627776.0;  // 2^-40
  // Both sides are squared, so the relative bound is squared too. Legs 4 and 3 at a right angle
  // give area2 144 against 16 * 9 * 2^-80 and pass. The test is negated because a comparison with
  // NaN is false, so NaN must end in the return.
  if (!(area2 > kRelative * kRelative * uu * vv)) return;
  triangles->AddElem(Triangle(a, b, c));
}

void MyTessBegin(GLenum kind, void* data) {
  TessInfo* info = static_cast<TessInfo*>(data);
  if (!info) return;
  info->primitiveKind = kind;
  info->indices.SetElemCount(0);
}

void MyTessVertex(void* vertexData, void* data) {
  TessInfo* info = static_cast<TessInfo*>(data);
  if (!info) return;
  try {
    info->indices.AddElem(IndexOf(vertexData) + info->base);
  } catch (...) {
    info->outOfMemory = true;
  }
}

void MyTessEnd(void* data) {
  TessInfo* info = static_cast<TessInfo*>(data);
  if (!info) return;
  const int32 count = static_cast<int32>(info->indices.GetElemCount());
  try {
    switch (info->primitiveKind) {
      case GL_TRIANGLES:
        for (int32 p = 0; p + 2 < count; p += 3) info->CheckAndAdd(p, p + 1, p + 2);
        break;
      case GL_TRIANGLE_STRIP:
        for (int32 i = 2; i < count; ++i) {
          // Every second strip triangle swaps its first two corners to keep one winding: 0 1 2 3
          // gives (0, 1, 2) and (2, 1, 3).
          if (i % 2 == 0)
            info->CheckAndAdd(i - 2, i - 1, i);
          else
            info->CheckAndAdd(i - 1, i - 2, i);
        }
        break;
      case GL_TRIANGLE_FAN:
        for (int32 i = 2; i < count; ++i) info->CheckAndAdd(0, i - 1, i);
        break;
      default:
        break;
    }
  } catch (...) {
    info->outOfMemory = true;
  }
  info->indices.SetElemCount(0);
}

// GLU calls this where edges cross or vertices coincide and needs a datum for the new vertex. The
// point goes to the end of the array: for a four-corner outline crossing itself once the datum is
// 4, and with base 10 MyTessVertex records 14.
void MyTessCombine(GLdouble coords[3], void* neighbourData[4], GLfloat weights[4], void** outData, void* data) {
  (void)neighbourData;
  (void)weights;
  TessInfo* info = static_cast<TessInfo*>(data);
  if (!info) return;
  try {
    const uint32 index = info->points->AddElem(TVector3Template<float>(
        static_cast<float>(coords[0]), static_cast<float>(coords[1]), static_cast<float>(coords[2])));
    *outData = DatumOf(static_cast<int32>(index));
  } catch (...) {
    info->outOfMemory = true;
    *outData = DatumOf(0);  // any valid datum; the call fails afterwards
  }
}

void MyTessError(GLenum error, void* data) {
  TessInfo* info = static_cast<TessInfo*>(data);
  if (!info) return;
  // The first error is kept, and a code of 0 is stored as 1, so that nonzero always means failure.
  if (info->gluError == 0) info->gluError = error ? error : 1;
}

GLUtesselator* InitNewTesselator() {
  GLUtesselator* tess = gluNewTess();
  if (!tess) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
  // The _DATA forms receive the TessInfo given to gluTessBeginPolygon. No edge flag callback is
  // registered, so GLU is free to send strips and fans, which MyTessEnd must keep handling.
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<GluCallback>(&MyTessBegin));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<GluCallback>(&MyTessVertex));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<GluCallback>(&MyTessEnd));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<GluCallback>(&MyTessCombine));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<GluCallback>(&MyTessError));
  return tess;
}

bool TesselatePolygon(const FlatPolygon& polygon, FlatMesh& mesh) {
  const uint32 n = polygon.points.GetElemCount();
  for (const TVector2Template<float>& p : polygon.points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  // Combined points land in this copy, so mesh.points stays untouched until GLU has succeeded.
  TMCClassArray<TVector3Template<float>> local;
  local.Reserve(n);
  for (const TVector2Template<float>& p : polygon.points) local.AddElem(TVector3Template<float>(p.x, p.y, 0.0f));

  const uint32 trianglesBefore = mesh.triangles.GetElemCount();
  TessInfo info;
  // The outline's points will start here: with 10 points in the mesh, a four-corner outline gets
  // indices 10 to 13.
  info.base = static_cast<int32>(mesh.points.GetElemCount());
  info.points = &local;
  info.triangles = &mesh.triangles;
  try {
    RunTessellator(info, n);
  } catch (...) {
    mesh.triangles.SetElemCount(trianglesBefore);
    throw;
  }
  if (info.outOfMemory || info.gluError != 0) {
    mesh.triangles.SetElemCount(trianglesBefore);
    if (info.outOfMemory) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
    return false;
  }
  const uint32 m = local.GetElemCount();
  const uint32 base = static_cast<uint32>(info.base);
  try {
    mesh.points.SetElemCount(base + m);
  } catch (...) {
    mesh.triangles.SetElemCount(trianglesBefore);
    throw;
  }
  for (uint32 k = 0; k < m; ++k) mesh.points[base + k] = TVector2Template<float>(local[k].x, local[k].y);
  // Unlike the other form, this succeeds even when the filter kept no triangle.
  return true;
}

bool TesselatePolygon(TMCArrayBase<TVector3Template<float>>& points, TMCClassArray<Triangle>& triangles) {
  if (!AllFinite(points)) return false;
  const uint32 n = points.GetElemCount();
  const uint32 trianglesBefore = triangles.GetElemCount();
  TessInfo info;
  info.base = 0;
  // Combined points are appended straight to the caller's array, hence the cuts back to n below.
  info.points = &points;
  info.triangles = &triangles;
  try {
    RunTessellator(info, n);
  } catch (...) {
    triangles.SetElemCount(trianglesBefore);
    points.SetElemCount(n);
    throw;
  }
  if (info.outOfMemory || info.gluError != 0) {
    triangles.SetElemCount(trianglesBefore);
    points.SetElemCount(n);
    if (info.outOfMemory) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
    return false;
  }
  if (triangles.GetElemCount() > trianglesBefore) return true;
  points.SetElemCount(n);  // the points combined for no triangle
  return false;
}

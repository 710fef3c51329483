#include "building/kernels/PBooleanPolygon.h"

#include <functional>

#include "building/kernels/PTessellator.h"
#include "building/primitive/ExceptionLog.h"
#include "host/TMCException.h"
#include "host/TMCString.h"

using kbool::Bool_Engine_Error;

namespace {

// Twice the signed area (positive counter-clockwise with y up), in double precision.
double DoubleSignedArea(const FlatPolygon& contour) {
  const uint32 n = contour.points.GetElemCount();
  double sum = 0;
  for (uint32 i = 0, j = n - 1; i < n; j = i++) {
    const TVector2Template<float>& a = contour.points[j];
    const TVector2Template<float>& b = contour.points[i];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return sum;
}

// A kept outline that crosses itself may have lobes wound the other way; the region they
// enclose comes out of the engine wound as they were. Every contour handed out is an
// outer contour (holes are bridged into it), so it is made clockwise.
void MakeClockwise(FlatPolygon& contour) {
  if (contour.points.GetElemCount() < 3 || !(DoubleSignedArea(contour) > 0)) return;
  const uint32 n = contour.points.GetElemCount();
  for (uint32 i = 0, j = n - 1; i < j; ++i, --j) contour.points.SwapElems(i, j);
}

}  // namespace

BooleanPolygon::BooleanPolygon() {
  fEngine.SetMarge(0.001);
  fEngine.SetGrid(10000);
  fEngine.SetDGrid(1000);
  fEngine.SetCorrectionFactor(500);
  fEngine.SetCorrectionAber(1);
  fEngine.SetSmoothAber(10);
  fEngine.SetMaxlinemerge(1000);
  fEngine.SetRoundfactor(1.5);
}

BooleanPolygon::~BooleanPolygon() = default;

void BooleanPolygon::AddPolygon(const FlatPolygon& polygon) {
  TMCClassArray<FlatPolygon>& group = polygon.hole ? fGroupB : fGroupA;
  // A wall adds its openings one by one: the group doubles rather than growing by a
  // fifth, unless the outline added is one of its own (which growing would move).
  const std::less<const FlatPolygon*> before;
  const bool own = !before(&polygon, group.begin()) && before(&polygon, group.end());
  if (group.GetElemCount() == group.GetCapacity() && !own)
    group.Reserve(group.GetCapacity() < 4 ? 8 : 2 * group.GetCapacity());
  group.AddElem(polygon);
}

bool BooleanPolygon::PreparePolygons(const TMCClassArray<FlatPolygon>& group, kbool::GroupType type) {
  if (group.IsEmpty()) return true;
  try {
    for (const FlatPolygon& outline : group) {
      if (outline.points.GetElemCount() < 3) continue;
      fEngine.StartPolygonAdd(type);
      fEngine.AddPoints(outline.points.begin(), outline.points.GetElemCount());
      fEngine.EndPolygonAdd();
    }
    return true;
  } catch (const Bool_Engine_Error&) {
    HandleException(nullptr, TMCString255("BooleanPolygon::PreparePolygons Bool_Engine_Error"));
  } catch (...) {
    HandleCurrentException("BooleanPolygon::PreparePolygons");
  }
  fEngine.Reset();
  return false;
}

bool BooleanPolygon::GetPolygons(TMCClassArray<FlatPolygon>& out, bool tessellate, FlatMesh& mesh) {
  const uint32 firstNew = out.GetElemCount();
  uint32 reading = 0xffffffffu;  // index of the contour being read, if any
  try {
    if (!PreparePolygons(fGroupA, kbool::GROUP_A)) return false;
    if (!PreparePolygons(fGroupB, kbool::GROUP_B)) return false;
    fEngine.Do_Operation(kbool::BOOL_A_SUB_B);
    while (fEngine.StartPolygonGet()) {
      reading = out.AddElem(FlatPolygon());
      FlatPolygon& contour = out[reading];
      contour.points.Reserve(static_cast<std::size_t>(fEngine.GetNumPointsInPolygon()));
      fEngine.GetPolygonPoints([&contour](double x, double y) {
        contour.points.AddElem(TVector2Template<float>(static_cast<float>(x), static_cast<float>(y)));
      });
      fEngine.EndPolygonGet();
      MakeClockwise(contour);
      reading = 0xffffffffu;
    }
    bool tessellated = true;
    if (tessellate) {
      for (uint32 i = firstNew; i < out.GetElemCount(); ++i)
        if (!TesselatePolygon(out[i], mesh)) tessellated = false;
      if (!tessellated) HandleException(nullptr, TMCString255("GetPolygons::TesselatePolygon"));
    }
    return tessellated;
  } catch (const Bool_Engine_Error&) {
    HandleException(nullptr, TMCString255("GetPolygons::PreparePolygons Bool_Engine_Error"));
  } catch (...) {
    HandleCurrentException("GetPolygons::PreparePolygons");
  }
  // A contour whose reading failed is incomplete: it is not handed out.
  if (reading != 0xffffffffu && reading < out.GetElemCount()) out.RemoveElem(reading);
  fEngine.Reset();
  return false;
}

/*
 * Turns a record into cell size, distance metric, axis weights and joint profile, then answers
 * point lookups from them. GetLocalUVCoordinates brings a point into cells, and ComputeOneSample
 * searches the cell noise there, leaving the nearest id and, with a tint, the tile centre in the
 * object. The texture offset reads that id, so FindTile or ComputeOneSample must run first for the
 * same point.
 */
#include "shaders/engines/Engine4.h"

#include <cmath>

#include "shaders/components/PMapGridShader4.h"
#include "shaders/components/PMapTilingShader4.h"
#include "shaders/engines/EngineRecordValues.h"
#include "shaders/engines/JointProfile.h"

void Engine4::PreProcess(const PMapTilingShader4& r) {
  Prepare({r.fLayout, r.fSeed, r.fCount, r.fStretch, r.fFirstTexture, r.fOffset, r.fJointWidth, r.fJointRatio,
           r.fDepth, r.fSlope1, r.fSlope2, static_cast<uint8>(r.fTint ? 1 : 0)});
}

void Engine4::PreProcess(const PMapGridShader4& r) {
  // The two zeros select stretched texture coordinates without an id offset.
  Prepare({r.fLayout, r.fSeed, r.fCount, r.fStretch, 0, 0, r.fJointWidth, r.fJointRatio, r.fDepth, r.fSlope1,
           r.fSlope2, static_cast<uint8>(r.fTint ? 1 : 0)});
}

void Engine4::Prepare(const Settings& s) {
  const PMapTilingShader4 defaults;
  const float count = static_cast<float>(AtLeastOne(s.count));
  // A count of 4 gives cells of 25 pattern units and a quarter of the record's depth.
  fCellSize = 100 / count;
  fDepth = FiniteOr(s.depth, defaults.fDepth) / count;

  // "Opt1" squared distance, "Opt2" cubic, "Opt3" exponential, "Opt4" sum of absolute
  // values, "Opt5" maximum; the last three halve the stretched factor.
  bool halved = true;
  if (s.layout == MakeFourCC("Opt2")) {
    fMetric = 5;
    halved = false;
  } else if (s.layout == MakeFourCC("Opt3")) {
    fMetric = 12;
  } else if (s.layout == MakeFourCC("Opt4")) {
    fMetric = 10;
  } else if (s.layout == MakeFourCC("Opt5")) {
    fMetric = 8;
  } else {
    fMetric = 0;
    halved = false;
  }
  // A stretch so large that 10^(2p) overflows would leave no finite distance.
  const double p = std::fabs(s.stretch) < 10 ? s.stretch : 0;
  // In "Opt1" a stretch of 0.5 puts 10 on X and 1 on Y, and -0.5 swaps them; in "Opt3" the 10
  // becomes 5.
  const float factor = static_cast<float>(std::pow(10.0, 2 * std::fabs(p))) * (halved ? 0.5f : 1.0f);
  fStretchX = p > 0 ? factor : 1;
  fStretchY = p > 0 ? 1 : factor;

  fCells.SetSeed(s.seed);
  fSlopeA = SlopeOfCode(s.slope1);
  fSlopeB = SlopeOfCode(s.slope2);
  fJoint = JointWidth(s.joint);
  fRatio = ProfileRatio(s.ratio);
  fFirstTexture = s.firstTexture;
  fOffset = s.offset;
  fTint = s.tint;
}

void Engine4::GetLocalUVCoordinates(TVector2 uv, float& u, float& v, int32&, int32&) const {
  const TVector2 p = InvertPlacement(fPlacement, uv);
  u = p.x / fCellSize;
  v = p.y / fCellSize;
}

void Engine4::FindTile(float u, float v) { ComputeOneSample(u, v, 0); }

float Engine4::ComputeOneSample(float u, float v, float) {
  float F1 = 0, F2 = 0;
  uint32 id2 = 0;
  TVector2 nearest;
  fCells.GetF1AndF2(u, v, fStretchX, fStretchY, fMetric, F1, F2, fNearestId, id2, nearest);
  if (fTint) fTileCenter = ForwardPlacement(fPlacement, nearest.x * fCellSize, nearest.y * fCellSize);
  // The difference is 0 on the border between two tiles. With joint 0.2 and ratio 0.5 the relief
  // is 0 up to 0.1 and full from 0.2.
  const float d = std::fabs(F2 - F1);
  return fDepth * ProfileRise(d, fJoint * fRatio, fJoint, fSlopeA, fSlopeB);
}

// Integer division maps the 32-bit id to a whole number from 0 to 8.
float Engine4::Offset() const { return fOffset ? static_cast<float>(fNearestId / 516432834u) : 0; }

float Engine4::GetLocalTileU(float u, int32, float, int32) const {
  return Offset() + (fFirstTexture ? u : u * fStretchX);
}

float Engine4::GetLocalTileV(float, int32, float v, int32) const {
  return Offset() + (fFirstTexture ? v : v * fStretchY);
}

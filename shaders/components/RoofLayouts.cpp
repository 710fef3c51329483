// The roof-tile shader's six layouts: the mapping of a UV point to its tile and the
// relief of a tile at local coordinates.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "shaders/components/RoofLTiles.h"
#include "shaders/components/RoofRowWrap.h"
#include "shaders/components/RoofShader1.h"
#include "shaders/engines/EngineRecordValues.h"
#include "shaders/engines/FloorToInt.h"
#include "shaders/engines/JointProfile.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kHalfRoot2 = 0.7071067811865476;
constexpr double kRoot2 = 1.4142135623730951;
// Below this the L tiles have no thickness, or their lattice no extent.
constexpr float kSmallestLTile = 6.1035156e-5f;

// Rounds toward zero: -2.5 gives -2, where FloorToInt gives -3.
int32 TruncToInt(float x) { return x < 0 ? -FloorToInt(-x) : FloorToInt(x); }
}  // namespace

float RoofShader1::Up(float x, float x0, float x1) const { return ProfileRise(x, x0, x1, fSlopeA, fSlopeB); }

// The two slopes swap places, so a falling edge mirrors the rising one.
float RoofShader1::Down(float x, float x0, float x1) const { return ProfileRise(x, x0, x1, fSlopeB, fSlopeA); }

float RoofShader1::Edge(float v) const { return Up(v, 0, fRecord.fJointV); }

void RoofShader1::PlaceCentre(float cu, float cv) {
  // Without a tint shader the centre is not computed and fTileCenter keeps its former value.
  if (fSubShaders.GetShader(TThreeShaders::kTint)) fTileCenter = ForwardPlacement(fPlacement, cu, cv);
}

// Besides the outputs, this leaves per-point state in the shader: fNoTile, the tile centre and,
// for slates, the piece and its lengths. ComputeOneSample and GetColor read that state, so they
// must follow the call for the same point.
void RoofShader1::GetLocalUVCoordinates(TVector2 uv, float& u, float& v, int32& i, int32& j) {
  if (fType == kNone) return;
  fNoTile = 0;
  const TVector2 p = InvertPlacement(fPlacement, uv);
  const float U = p.x, V = p.y;
  const float t = V / fSizeV;
  switch (fType) {
    case kShingles: {
      j = FloorToInt(t);
      v = t - std::floor(t);
      // Each row is shifted by half a tile against the one before.
      const float x = U / fSizeU + 0.5f * static_cast<float>(j);
      i = FloorToInt(x);
      u = x - std::floor(x);
      // A point in the side gap shows the tile of the previous row, one row length further up.
      // With fG = 0.1, u = 0.05 in tile (4, 3) becomes u = 0.55 in tile (3, 2), and u = 0.95
      // becomes u = 0.45 in tile (4, 2); v grows by 1 in both cases.
      if (u < fG) {
        u += 0.5f;
        v += 1;
        --i;
        --j;
      } else if (u > 1 - fG) {
        u -= 0.5f;
        v += 1;
        --j;
      }
      // Brings v to the unit of u, the tile width.
      v *= fR;
      const float fi = static_cast<float>(i), fj = static_cast<float>(j);
      PlaceCentre(fSizeU * (fi - 0.5f * fj + 0.5f), fSizeV * (fj + 0.5f));
      return;
    }
    case kLTiles: {
      const float A = fSizeU, B = fSizeV, C = fC, S = A + B - C;
      // C and S are divisors below, and a gap of 1 or more makes C zero or negative; such a record
      // has no tile anywhere.
      if (C <= kSmallestLTile || S <= kSmallestLTile) {
        u = 0;
        v = 0;
        fNoTile = 1;
        PlaceCentre(0, 0);
        return;
      }
      // Turns the point by 45 degrees into the axes along which the L legs lie.
      const float x = static_cast<float>((V - U) * kHalfRoot2), y = static_cast<float>((U + V) * kHalfRoot2);
      const float fa = std::floor(x / A), fb = std::floor(y / C), fc = std::floor(x / C), fd = std::floor(y / B);
      // Solves the tile origin of OneTest for p and q, where p = (x - y) / S. The first guess
      // snaps the point to an A by C grid, matching the leg along x, and the second to a C by B
      // grid, matching the leg along y.
      const int32 p0 = FloorToInt((A / C * fa - fb) * C / S);
      const int32 q0 = FloorToInt(((B - C) / C * fa + fb) * A / S);
      const int32 p1 = TruncToInt((C / B * fc - fd) * B / S);
      const int32 q1 = TruncToInt((A / C * fd + (B - C) / B * fc) * B / S);
      float uL = 0, vL = 0;
      // When no ring holds the point, fNoTile makes the relief 0 and the mortar shows.
      if (!GetUVValues(uL, vL, i, j, x, y, p0, q0, p1, q1, A, B, C)) {
        u = 0;
        v = 0;
        fNoTile = 1;
        return;
      }
      u = uL / A;
      v = vL / B;
      const float fi = static_cast<float>(i), fj = static_cast<float>(j);
      // The middle of the A by B box around the L, with i standing for q and j for p as OneTest
      // returns them.
      const double cx = 0.5 * A + C * fi + A * fj, cy = 0.5 * B + C * fi - (B - C) * fj;
      PlaceCentre(static_cast<float>(100 - (cx - cy) / kRoot2), static_cast<float>((cx + cy) / kRoot2));
      return;
    }
    case kWavyRows: {
      j = FloorToInt(t);
      v = t - std::floor(t);
      const float x = U / fSizeU + static_cast<float>(j) * fShift;
      i = FloorToInt(x);
      u = x - std::floor(x);
      // fPeriod counts half waves across one tile, so the push is zero at both tile edges.
      v += static_cast<float>(fA5 * std::sin(-kPi * u * fPeriod));
      // The wave can push v out of its row: 0.95 + 0.1 becomes 0.05 in row j + 1, with u moved by
      // fShift. This has to happen before u is scaled, as the wrap counts u in whole tiles.
      WrapRoofRow(u, v, i, j, fShift);
      u *= fR;
      const float fi = static_cast<float>(i), fj = static_cast<float>(j);
      PlaceCentre(fSizeU * (fi - fj * fShift + 0.5f), fSizeV * (fj + 0.5f));
      return;
    }
    case kRolls:
    case kPantiles: {
      j = FloorToInt(t);
      v = t - std::floor(t);
      const float x = U / fSizeU;
      i = FloorToInt(x);
      u = x - std::floor(x);
      const float p = fRecord.fProportion;
      if (fType == kRolls) {
        // One half wave covers the roll; the flat part from p to 1 is not moved.
        if (u < p) v += static_cast<float>(fA5 * std::sin(-kPi * u / p));
      } else if (u < p) {
        // The arc term is zero at u = 0 and u = p, because fRho1 squared is p * p / 2 and c
        // squared is then p * p / 4. The second arc vanishes at p and 1 in the same way, so the
        // two meet without a step. The max keeps rounding from giving the root a negative number.
        const float c = u - fHalfP;
        v -= fRecord.fAmplitude * (std::sqrt(std::max(0.0f, fRho1 * fRho1 - c * c)) - fHalfP);
      } else {
        const float c = u - fOnePlusHalf;
        v += fRecord.fAmplitude * (std::sqrt(std::max(0.0f, fRho2 * fRho2 - c * c)) - fOneMinusHalf);
      }
      // Columns do not shift between rows, so the wrap gets a dummy u of 0.5 and shift 0; only v
      // and j can change.
      int32 unusedI = 0;
      float unusedU = 0.5f;
      WrapRoofRow(unusedU, v, unusedI, j, 0);
      u *= fR;
      PlaceCentre(fSizeU * (static_cast<float>(i) + 0.5f), fSizeV * (static_cast<float>(j) + 0.5f));
      return;
    }
    case kSlates: {
      j = FloorToInt(t);
      v = t - std::floor(t);
      // Squared in 64 bits, since a row number above 46340 would overflow 32 bits.
      const int64_t row = j;
      const float o = static_cast<float>(0.37 * static_cast<double>(row * row));
      const float x = U / fSizeU + o;
      const int32 i0 = FloorToInt(x);
      u = x - std::floor(x);
      // The noise is read at the column and row numbers, so every point of a column in one row
      // finds the same split.
      fSplit = 0.5f + 0.5f * fNoise.GetValueLinear2D(TVector2(static_cast<float>(i0 * 0.432), static_cast<float>(j * 0.371)));
      fLambda1 = fSizeU * fSplit;
      fLambda2 = fSizeU - fLambda1;
      fHalfLambda1 = fLambda1 / 2;
      fSecondCentre = fLambda1 + fLambda2 / 2;
      // Each column holds two slates, numbered 2 * i0 and 2 * i0 + 1, with u measured in row
      // heights from the slate's own left edge. For sizes 10 by 5 and a split of 0.6, u = 0.8 lies
      // in the second slate at 0.2 / 0.5 = 0.4 of its length 4 / 5 = 0.8.
      if (u < fSplit) {
        fSlatePiece = 0;
        i = 2 * i0;
        u = u / fR;
      } else {
        fSlatePiece = 1;
        i = 2 * i0 + 1;
        u = (u - fSplit) / fR;
      }
      PlaceCentre(fSizeU * (static_cast<float>(i0) - o) + (fSlatePiece ? fSecondCentre : fHalfLambda1),
                  fSizeV * (static_cast<float>(j) + 0.5f));
      return;
    }
    case kNone: return;
  }
}

float RoofShader1::RidgeFactor(float u) const {
  const float w = fWeight;
  // The sign of the amplitude picks the form: ridges rise from a lowered base of 1 - w, otherwise
  // grooves are cut down from 1.
  const bool ridges = fRecord.fAmplitude >= 0;
  switch (fType) {
    case kWavyRows: {
      float sum = 0;
      for (int32 m = 0; m < fPeriod; ++m) {
        const float fm = static_cast<float>(m);
        const float b = ProfileRise(u, fm * fPitch, (fm + 0.5f) * fPitch, 0, 0) -
                        ProfileRise(u, (fm + 0.5f) * fPitch, (fm + 1) * fPitch, 0, 0);
        sum += std::fabs(w * b);
      }
      return ridges ? 1 - w + sum : 1 - sum;
    }
    case kRolls: {
      const float m = fRP;
      if (u >= m) return 1;
      const float b = ProfileRise(u, 0, m / 2, 0, 0) - ProfileRise(u, m / 2, m, 0, 0);
      return ridges ? 1 - w + w * b : 1 - w * b;
    }
    case kPantiles: {
      // The weight is shared between the arcs by their heights: a proportion of 0.75 gives kappa
      // 0.75 w on the first and 0.25 w on the second.
      const float delta = fC1 - fC2, M = std::max(fC1, -fC2);
      float b = 0, kappa = 0;
      if (u < fRP) {
        const float x1 = fHalfP * fR;
        b = ProfileRise(u, 0, x1, 0, 0) - ProfileRise(u, x1, fRP, 0, 0);
        kappa = w * fC1 / delta;
      } else {
        const float x2 = fOnePlusHalf * fR;
        b = ProfileRise(u, fRP, x2, 0, 0) - ProfileRise(u, x2, fR, 0, 0);
        kappa = -w * fC2 / delta;
      }
      return ridges ? 1 - M * w / delta + kappa * b : 1 - kappa * b;
    }
    default: return 1;
  }
}

float RoofShader1::RowRelief(float u, float v, float ridge) const {
  const float jointU = fRecord.fJointU;
  // In the row layouts u runs from 0 to fR, so the joint width is scaled by fR too.
  const float X = Up(u, 0, jointU * fR) - Down(u, fR - jointU * fR, fR);
  if (fRecord.fProductProfile) return ridge * fD * X * Edge(v);
  // Without the product profile the corners are mitred: between the two slanted lines the edge at
  // v = 0 decides, elsewhere the sides do.
  if (v < fK * u && v < fK * (fR - u)) return ridge * fD * Edge(v);
  return ridge * fD * X;
}

float RoofShader1::ComputeOneSample(float u, float v, float) {
  const float jointU = fRecord.fJointU;
  float h = 0;
  switch (fType) {
    case kShingles: {
      // The side joints start at fG because the gap takes that much from each side of the tile.
      const float X = Up(u, fG, fG + jointU) - Down(u, 1 - fG - jointU, 1 - fG);
      if (fRecord.fProductProfile)
        h = fD * X * Edge(v);
      else
        h = (v >= fK * (u - fG) || v >= fK * (1 - fG - u)) ? fD * X : fD * Edge(v);
      break;
    }
    case kLTiles:
      if (fNoTile) return 0;
      if (fRecord.fProductProfile)
        h = fD * Up(u, 0, jointU) * Up(v, 0, fRecord.fJointV);
      else
        h = fK * u <= v ? fD * Up(u, 0, jointU) : fD * Up(v, 0, fRecord.fJointV);
      break;
    case kWavyRows:
    case kRolls:
    case kPantiles: h = RowRelief(u, v, RidgeFactor(u)); break;
    case kSlates: {
      // The slate's length in row heights, the same unit as its u; the bevel is converted
      // likewise.
      const float L = (fSlatePiece ? fLambda2 : fLambda1) / fSizeV;
      const float bevel = jointU / fR;
      const float X = Up(u, 0, bevel) - Down(u, L - bevel, L);
      // The mitre compares distances to the nearest end in u and in v, and the closer one sets the
      // profile.
      if (fRecord.fProductProfile)
        h = fD * X * Edge(v);
      else
        h = std::fabs(v - 0.5f) < std::fabs(u - L / 2) - (L - 1) / 2 ? fD * X : fD * Edge(v);
      break;
    }
    case kNone: return 0;
  }
  // Ridge weights above 1 could take the top below the joint or NaN could come from a
  // degenerate record: the relief stays in [0, D].
  if (!(h > 0)) return 0;
  // The cap is exactly fD because the shading calls take h >= fD as the flat top of a tile.
  return h < fD ? h : fD;
}

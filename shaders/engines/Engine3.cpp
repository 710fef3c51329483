/*
 * Finds the brick under a UV point for three brick layouts whose joints may follow sine waves.
 * Prepare derives sizes and wave frequencies first; GetLocalUVCoordinates then undoes the
 * placement and calls the lookup of the layout. Each lookup starts from the straight grid, adds
 * the waves to see which side of a joint the point is on, and re-expresses it in the neighbouring
 * brick if it crossed over. Lookups also store the orientation that GetLocalTileU and
 * GetLocalTileV read, so those calls belong right after the lookup of the same point.
 */
#include "shaders/engines/Engine3.h"

#include <cmath>

#include "shaders/components/PMapGridShader3.h"
#include "shaders/components/PMapTilingShader3.h"
#include "shaders/engines/EngineRecordValues.h"
#include "shaders/engines/FloorToInt.h"

namespace {
constexpr double kPi = 3.141592653589793;
}

void Engine3::PreProcess(const PMapTilingShader3& r) {
  Prepare({r.fLayout, r.fCount, r.fWave, r.fAmplitude, r.fFirstTexture, r.fOffset, r.fJointWidth, r.fJointRatio,
           r.fDepth, r.fSlope1, r.fSlope2, r.fProduct, static_cast<uint8>(r.fTint ? 1 : 0)});
}

// The two zeros stand for fFirstTexture and fOffset: no tile offset, and one texture axis doubled
// according to orientation.
void Engine3::PreProcess(const PMapGridShader3& r) {
  Prepare({r.fLayout, r.fCount, r.fWave, r.fAmplitude, 0, 0, r.fJointWidth, r.fJointRatio, r.fDepth, r.fSlope1,
           r.fSlope2, r.fProduct, static_cast<uint8>(r.fTint ? 1 : 0)});
}

void Engine3::Prepare(const Settings& s) {
  const PMapTilingShader3 defaults;
  if (s.layout == MakeFourCC("Opt1")) fLayout = kStandingColumns;
  else if (s.layout == MakeFourCC("Opt2")) fLayout = kBasket;
  else if (s.layout == MakeFourCC("Opt3")) fLayout = kRunning;
  else fLayout = kNone;

  if (s.wave == MakeFourCC("Opt1")) {
    fF0 = 0;
    fF1 = 0;
  } else if (s.wave == MakeFourCC("Opt2")) {
    // The factors are 2 pi and 4 pi, and the next choice doubles both. The head wave is therefore
    // 0 at every whole course, and the bed wave repeats after half a brick, so courses shifted by
    // half a brick see the same wave.
    fF0 = 6.2831855f;
    fF1 = 12.566371f;
  } else if (s.wave == MakeFourCC("Opt3")) {
    fF0 = 12.566371f;
    fF1 = 25.132742f;
  }
  const float count = static_cast<float>(AtLeastOne(s.count));
  fSize = 100 / count;
  fHalf = fSize / 2;
  fDepth = FiniteOr(s.depth, defaults.fDepth) / count;
  // An amplitude that is not finite becomes 0, which gives straight joints.
  fAmplitude = FiniteOr(s.amplitude, 0);
  fQ = JointWidth(s.joint) / 4;
  fRatio = ProfileRatio(s.ratio);
  fSlopeA = SlopeOfCode(s.slope1);
  fSlopeB = SlopeOfCode(s.slope2);
  fProduct = s.product;
  fOffset = s.offset;
  fFirstTexture = s.firstTexture;
  fTint = s.tint;
}

double Engine3::BedWave(double t) const { return fAmplitude * std::sin(fF1 * t + kPi); }

// Half the amplitude, because this wave is added to brick lengths while the bed wave is added to
// courses half as high. With fSize 10 and amplitude 0.1 both reach 0.5 units.
double Engine3::HeadWave(double t) const { return (fAmplitude / 2) * std::sin(fF0 * t); }

void Engine3::PlaceCentre(double x, double y) {
  if (fTint) fTileCenter = ForwardPlacement(fPlacement, static_cast<float>(x), static_cast<float>(y));
}

void Engine3::GetLocalUVCoordinates(TVector2 uv, float& u, float& v, int32& i, int32& j, uint8& piece) {
  if (fLayout == kNone) return;
  const TVector2 p = InvertPlacement(fPlacement, uv);
  switch (fLayout) {
    case kRunning:
      LookupRunning(p.x, p.y, u, v, i, j);
      piece = 0;
      break;
    case kStandingColumns: LookupStandingColumns(p.x, p.y, u, v, i, j, piece); break;
    case kBasket: LookupBasket(p.x, p.y, u, v, i, j, piece); break;
    case kNone: return;
  }
}

// s counts brick lengths with every course shifted by half a brick, and t counts courses. The
// indices come from the waved values but lu and lv from the unwaved ones, so the local coordinates
// may lie slightly outside the brick.
void Engine3::LookupRunning(float x, float y, float& u, float& v, int32& i, int32& j) {
  const double t = y / fHalf;
  const double s = std::floor(t) * 0.5 + static_cast<double>(x / fSize);
  j = FloorToInt(BedWave(s) + t);
  i = FloorToInt(HeadWave(t) + s);
  fOrientation = 0;
  double lu = s - std::floor(HeadWave(t) + s);
  const double lv = t - std::floor(BedWave(s) + t);
  // A wave may push the point over a bed joint: its u is then that of the half-shifted
  // course, while j and v stay.
  if (lv >= 1) {
    // For t = 2.05 and a bed wave of -0.1, j is 1 and lv is 1.05. The point belongs to the course
    // below, where s is smaller by 0.5, so lu = 0.3 becomes 0.8 of brick i - 1.
    if (lu <= 0.5) {
      lu += 0.5;
      --i;
    } else {
      lu -= 0.5;
    }
  } else if (lv < 0) {
    if (lu <= 0.5) {
      lu += 0.5;
    } else {
      lu -= 0.5;
      ++i;
    }
  }
  u = static_cast<float>(lu);
  // A course is half a brick length high, so halving lv puts both coordinates in brick lengths.
  v = static_cast<float>(lv * 0.5);
  PlaceCentre(fSize * (i + 0.5 - j * 0.5), fHalf * (j + 0.5));
}

void Engine3::LookupStandingColumns(float x, float y, float& u, float& v, int32& i, int32& j, uint8& piece) {
  const double t = y / fHalf;
  const double s = std::floor(t) * 0.5 + static_cast<double>(x / fSize);
  j = FloorToInt(BedWave(s) + t);
  i = FloorToInt(HeadWave(t) + s);
  double lu = 0, lv = 0;
  bool mirrored = false;
  // The parity of i separates lying bricks from standing ones. Both branches keep lv in half
  // lengths until their last line, so moves between orientations must convert units.
  if ((i & 1) == 0) {
    fOrientation = 0;
    lu = s - std::floor(HeadWave(t) + s);
    lv = t - std::floor(BedWave(s) + t);
    if (lv >= 1 && lu <= 0.5) {
      fOrientation = 1;
      const double was = lu;
      // Entering a standing brick swaps the axes: the across value is halved to become a length
      // and the length doubled to become an across value. lu = 0.2, lv = 1.05 becomes lu = -0.025,
      // lv = 0.4.
      lu = (1 - lv) * 0.5;
      lv = 2 * was;
      --i;
      mirrored = true;
    } else if (lv >= 1) {
      lu -= 0.5;
    } else if (lv < 0 && lu <= 0.5) {
      lu += 0.5;
    } else if (lv < 0) {
      const double was = lu;
      lu = 1 - 0.5 * lv;
      lv = 2 * was - 1;
      ++i;
      ++j;
    }
    lv *= 0.5;
  } else {
    // A standing brick, looked up in a frame turned a quarter.
    fOrientation = 1;
    const double p = x / fHalf;
    // The lengthwise axis runs against y. 200 / fSize is twice the brick count, a whole number, so
    // it shifts the index without moving the joints.
    const double t2 = 200.0 / fSize - (std::floor(p) * 0.5 + static_cast<double>(y / fSize));
    const double w = HeadWave(p) + t2;
    const double m = std::floor(w);
    lu = t2 - m;
    lv = p - std::floor(BedWave(t2) + p);
    // A standing brick spans two courses, while j was taken from the point's own course. This axis
    // runs downwards, so a fraction above 0.5 is the lower course, and the increment gives both
    // halves the same j.
    if (w - m > 0.5) ++j;
    if (lv >= 1 || lv < 0) {
      if (lu <= 0.5) {
        lu += 0.5;
        ++j;
      } else {
        lu -= 0.5;
        --j;
      }
    }
    // The point has passed the brick's end and is in a lying brick, so the axes swap back: lu =
    // 1.02, lv = 0.6 becomes lu = 0.3, lv = -0.04 before the final halving.
    if (lu >= 1) {
      fOrientation = 0;
      const double was = lu;
      lu = 0.5 * lv;
      lv = 2 * (1 - was);
      ++i;
      --j;
    } else if (lu < 0) {
      const double was = lu;
      lu = 0.5 * lv + 0.5;
      lv = 1 - 2 * was;
      --i;
      mirrored = true;
    } else {
      mirrored = true;
    }
    lv *= 0.5;
  }
  PlaceCentre(fSize * (i + 0.5 - j * 0.5), fHalf * (j + 0.5));
  if (mirrored) {
    // A half turn about the brick's middle. It relies on lv having been halved already, since it
    // mirrors within a height of 0.5.
    lv = 0.5 - lv;
    lu = 1 - lu;
  }
  piece = mirrored ? 1 : 0;
  u = static_cast<float>(lu);
  v = static_cast<float>(lv);
}

void Engine3::LookupBasket(float x, float y, float& u, float& v, int32& i, int32& j, uint8& piece) {
  const float cx = x / fSize, cy = y / fSize;
  i = FloorToInt(cx);
  j = FloorToInt(cy);
  const double half = fAmplitude / 2.0;
  double lu = cx - std::floor(cx);
  double lv = 0;
  const double fy = cy - std::floor(cy);
  bool upper = false;
  // Cells alternate like a chessboard between a standing and a lying pair. The index goes up by
  // one for the right brick of a standing pair and the upper one of a lying pair, and every
  // crossing below has to allow for that.
  if (((i + j) & 1) != 0) {
    // Two standing bricks side by side.
    fOrientation = 1;
    // The across axis of a standing brick runs against x, so upper means the left half of the
    // cell.
    lv = 1 - lu;
    lu = fy;
    if (lv > 0.5) {
      lv -= 0.5;
      upper = true;
    } else {
      ++i;
    }
    const double wave = std::sin(fF1 * lv);
    const double z = std::sin(fF1 * lu + kPi) * half + lv;
    piece = 1;
    if (z >= 0.5) {
      if (upper) {
        fOrientation = 0;
        const double was = lu;
        // Past the left cell side the point joins a lying brick of the cell to the left. With lv =
        // 0.48 in the left brick x is 0.02, and lu becomes 1.02, just beyond that cell's right
        // side.
        lu = 1.5 - lv;
        lv = was;
        if (lv >= 0.5) {
          lv -= 0.5;
          ++j;
        }
        --i;
        piece = 0;
      } else {
        lv -= 0.5;
        // Here the right brick's point crosses the middle joint into the left brick, which undoes
        // the earlier increment of i.
        --i;
      }
    } else if (z < 0) {
      if (upper) {
        lv += 0.5;
        ++i;
      } else {
        fOrientation = 0;
        const double was = lu;
        lu = -lv;
        lv = was;
        if (lv >= 0.5) {
          lv -= 0.5;
          ++j;
        }
        piece = 0;
      }
    } else {
      const double zz = half * wave + lu;
      if (zz >= 1 || zz < 0) {
        fOrientation = 0;
        const double was = lu;
        lu = 1 - lv;
        // Over the top the point enters the lower brick of the cell above, so 1 is subtracted.
        // Below the bottom it enters the upper brick of the cell below: 1 is added for the cell
        // and 0.5 taken off for the brick, and j stays because an upper brick carries its cell's
        // row plus one.
        lv = zz >= 1 ? was - 1 : was + 0.5;
        if (upper) lu -= 0.5;
        else --i;
        if (zz >= 1) ++j;
        piece = 0;
      }
    }
  } else {
    // Two lying bricks, one above the other.
    fOrientation = 0;
    lv = fy;
    if (lv > 0.5) {
      lv -= 0.5;
      ++j;
      upper = true;
    }
    const double wave = std::sin(fF1 * lv);
    const double z = std::sin(fF1 * lu + kPi) * half + lv;
    piece = 0;
    if (z >= 0.5) {
      if (upper) {
        fOrientation = 1;
        const double was = lu;
        // lv has already lost 0.5, so taking off another 0.5 gives the height relative to the cell
        // above; j was already raised for the upper brick.
        lu = lv - 0.5;
        lv = was;
        if (lv >= 0.5) {
          lv -= 0.5;
          ++i;
        }
        // Standing bricks count across from right to left, so the position taken from x is
        // mirrored within the half width.
        lv = 0.5 - lv;
        piece = 1;
      } else {
        lv -= 0.5;
        ++j;
      }
    } else if (z < 0) {
      if (upper) {
        lv += 0.5;
        --j;
      } else {
        fOrientation = 1;
        const double was = lu;
        lu = lv + 1;
        lv = was;
        if (lv >= 0.5) {
          lv -= 0.5;
          ++i;
        }
        lv = 0.5 - lv;
        --j;
        piece = 1;
      }
    } else {
      const double zz = half * wave + lu;
      if (zz >= 1 || zz < 0) {
        fOrientation = 1;
        const double was = lu;
        lu = lv;
        // To the right lies the left brick of the next standing pair, to the left the right brick
        // of the previous one, which carries its column plus one, so i changes just in the first
        // case.
        lv = 0.5 - (zz >= 1 ? was - 1 : was + 0.5);
        if (upper) {
          lu += 0.5;
          --j;
        }
        if (zz >= 1) ++i;
        piece = 1;
      }
    }
  }
  // From the final indices and orientation, not from the half the point started in: a
  // wavy joint moves a point into a brick of the other orientation, which must keep the
  // centre its own points report. A standing brick (i, j) is the left half of its cell
  // when i + j is odd, a lying brick the lower half when i + j is even.
  const bool odd = ((i + j) & 1) != 0;
  if (piece == 1) PlaceCentre((i + (odd ? 0.25 : -0.25)) * fSize, (j + 0.5) * fSize);
  else PlaceCentre((i + 0.5) * fSize, (j + (odd ? -0.25 : 0.25)) * fSize);
  u = static_cast<float>(lu);
  v = static_cast<float>(lv);
}

float Engine3::GetLocalTileU(float u, int32 i) const {
  // With fFirstTexture clear, the orientation decides which axis is doubled: U for 1, V for 0.
  return (fOffset ? TileOffset(i) : 0) + (!fFirstTexture && fOrientation == 1 ? 2 * u : u);
}

float Engine3::GetLocalTileV(float v, int32 j) const {
  // In a lying brick v covers about 0 to 0.5, so doubling it stretches the texture over the full
  // height.
  return (fOffset ? TileOffset(j) : 0) + (!fFirstTexture && fOrientation == 0 ? 2 * v : v);
}

// The sine-wave and box patterns of TNoiseBase.

#include <cmath>

#include "shaders/engines/FloorToInt.h"
#include "shaders/engines/TNoiseBase.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

// sin(argument) x amplitude: the argument in float, the sine in double.
float Wave(float argument, float amp) { return static_cast<float>(std::sin(static_cast<double>(argument)) * amp); }
// Supplies the next octave's phase shift from the current octave's coordinates.
float Phase(float argument, double scale) { return static_cast<float>(std::cos(static_cast<double>(argument)) * scale); }
float Grow(float frequency, double factor) { return static_cast<float>(frequency * factor); }

// The turns between the octaves of the sine-wave pattern: 2.5, 0.5 and 2 radians.
constexpr float kCos25 = -0.8011436f, kSin25 = 0.5984721f;
constexpr float kCos05 = 0.87758255f, kSin05 = 0.47942555f;
constexpr float kCos2 = -0.41614684f, kSin2 = 0.9092974f;

// The centre of the unit cell that holds a coordinate, through an integer.
float IntegerCellCentre(float x) { return static_cast<float>(static_cast<double>(FloorToInt(x)) + 0.5); }
// 1 at the cell centre and 0 at half a cell away, so a term weighted by it vanishes on the cell's
// faces.
double CellCosine(float p, float c) { return std::cos(kPi * static_cast<double>(std::fabs(p - c))); }

}  // namespace

// Sums products of three sines, with no lattice or tables, which is why it can be const. Between
// octaves the point is turned and the phases are bent by the coordinates, so that the waves do not
// line up into a regular grid.
float TNoiseBase::GetSinWaveNoise(const TVector3& p, float gain, float width) const {
  float X = 10 * p.x, Y = 10 * p.y, Z = 10 * p.z;
  float amp = 0.75f, fx = 0.14451326f, fy = 0.13194689f, fz = 0.13823007f;
  float px = 0.9f, py = 0.7f, pz = 0.8f, sum = 0, f = 1;
  const float bound = OctaveBound(width);
  // f only decides the octave count and the last fade; the waves use their own frequencies fx, fy
  // and fz.
  for (int k = 0; f < bound / 2; ++k) {
    const float sx = Wave((px + X) * fx, amp), sy = Wave((py + Y) * fy, amp), sz = Wave((pz + Z) * fz, amp);
    // The amplitude is in all three factors, so it counts cubed: the first octave peaks at about
    // 0.42, and a gain of 0.5 shrinks the next one to an eighth.
    sum += (sy * sx) * sz;
    // Each phase comes from another axis, and all three must be taken before the frequencies grow
    // and the point turns.
    px = Phase(Y * fy, 1.413716694115407);
    py = Phase(Z * fz, 1.7278759594743864);
    pz = Phase(X * fx, 1.6493361431346414);
    // The growth factors drift with k: at k = 0 they are 1.9, 2.2 and 1.8, at k = 5 they are 2.2,
    // 1.8 and 2.15.
    fx = Grow(fx, 1.9 + 0.06 * k);
    fy = Grow(fy, 2.2 - 0.08 * k);
    fz = Grow(fz, 1.8 + 0.07 * k);
    // Three plane rotations in a row: X with Y, the result with Z, then X with Z. A, B and C hold
    // intermediate values, so Y can be overwritten before C is formed.
    const float A = kCos25 * X - kSin25 * Y, B = kSin25 * X + kCos25 * Y;
    Y = kCos05 * B - kSin05 * Z;
    const float C = kSin05 * B + kCos05 * Z;
    X = kCos2 * A + kSin2 * C;
    Z = kCos2 * C - kSin2 * A;
    amp *= gain;
    f *= kOctaveStep;
  }
  const float fade = Clamp01(2 * (bound - f) / bound);
  const float tx = Wave((px + X) * fx, amp), ty = Wave((py + Y) * fy, amp), tz = Wave((pz + Z) * fz, amp);
  // The fade multiplies one factor only; on all three it would act cubed.
  return ((tx * fade) * ty) * tz + sum;
}

// The flat variant has two sines per octave, so the amplitude counts squared: the first octave
// peaks at 0.5625 and a gain of 0.5 leaves a quarter. The two phases are taken crosswise, px from
// Y and py from X.
float TNoiseBase::GetSinWaveNoise2D(const TVector2& p, float gain, float width) const {
  float X = 10 * p.x, Y = 10 * p.y;
  float amp = 0.75f, fx = 0.14451326f, fy = 0.13194689f;
  float px = 0.9f, py = 0.7f, sum = 0, f = 1;
  const float bound = OctaveBound(width);
  for (int k = 0; f < bound / 2; ++k) {
    const float sx = Wave((px + X) * fx, amp), sy = Wave((py + Y) * fy, amp);
    sum += sy * sx;
    px = Phase(Y * fy, 1.413716694115407);
    py = Phase(X * fx, 1.7278759594743864);
    fx = Grow(fx, 1.9 + 0.06 * k);
    fy = Grow(fy, 2.2 - 0.08 * k);
    // The old X is still needed for Y on the next line, hence the temporary.
    const float turnedX = kCos25 * X - kSin25 * Y;
    Y = kSin25 * X + kCos25 * Y;
    X = turnedX;
    amp *= gain;
    f *= kOctaveStep;
  }
  const float fade = Clamp01(2 * (bound - f) / bound);
  return (Wave((px + X) * fx, amp) * fade) * Wave((py + Y) * fy, amp) + sum;
}

// Samples the noise at box centres, so an octave is constant inside a box and jumps at its faces.
// Octaves are added without any amplitude decay.
float TNoiseBase::GetBoxNoise(const TVector3& p, float gain, float width) {
  TVector3 P = p;
  // The half matters: at whole lattice points the gradient noise is 0, so the bare floor would
  // make the first octave vanish.
  TVector3 C(std::floor(P.x) + 0.5f, std::floor(P.y) + 0.5f, std::floor(P.z) + 0.5f);
  float f = 1, sum = 0;
  const float bound = OctaveBound(width);
  while (f < bound / 2) {
    sum += GetValueLinear(C * f);
    // With gain 2, x = 3.2 uses centre 3.5 first; then P is 6.4, the centre 6.5, and the noise is
    // read at 6.5 * 2.13 = 13.845.
    P *= gain;
    C = TVector3(std::floor(P.x) + 0.5f, std::floor(P.y) + 0.5f, std::floor(P.z) + 0.5f);
    f *= kOctaveStep;
  }
  return sum + Clamp01(2 * (bound - f) / bound) * GetValueLinear(C * f);
}

float TNoiseBase::GetBoxNoise2D(const TVector2& p, float gain, float width) {
  TVector2 P = p;
  TVector2 C(std::floor(P.x) + 0.5f, std::floor(P.y) + 0.5f);
  float f = 1, sum = 0;
  const float bound = OctaveBound(width);
  while (f < bound / 2) {
    sum += GetValueLinear2D(C * f);
    P *= gain;
    C = TVector2(std::floor(P.x) + 0.5f, std::floor(P.y) + 0.5f);
    f *= kOctaveStep;
  }
  return sum + Clamp01(2 * (bound - f) / bound) * GetValueLinear2D(C * f);
}

// Box noise whose terms are weighted by a cosine falloff, so they reach 0 at the box faces and
// neighbouring boxes join without a jump.
float TNoiseBase::GetSmoothBoxNoise(const TVector3& p, float gain, float width) {
  TVector3 P = p;
  // Both lambdas read P by reference and so follow its scaling; C must be recomputed after P
  // changes, or the falloff would measure from the wrong box.
  const auto centre = [&] { return TVector3(IntegerCellCentre(P.x), IntegerCellCentre(P.y), IntegerCellCentre(P.z)); };
  const auto falloff = [&](const TVector3& C) {
    return CellCosine(P.x, C.x) * CellCosine(P.y, C.y) * CellCosine(P.z, C.z);
  };
  TVector3 C = centre();
  float f = 1, sum = 0;
  const float bound = OctaveBound(width);
  while (f < bound / 2) {
    sum = static_cast<float>(sum + GetValueLinear(C * f) * falloff(C));
    P *= gain;
    C = centre();
    f *= kOctaveStep;
  }
  const float fade = Clamp01(2 * (bound - f) / bound);
  // The fade removes the octave as a whole, while the falloff shapes it inside its box.
  return static_cast<float>(sum + GetValueLinear(C * f) * fade * falloff(C));
}

float TNoiseBase::GetSmoothBoxNoise2D(const TVector2& p, float gain, float width) {
  TVector2 P = p;
  const auto centre = [&] { return TVector2(IntegerCellCentre(P.x), IntegerCellCentre(P.y)); };
  // Two cosines here; with P at a quarter cell from the centre on both axes the weight is 0.5.
  const auto falloff = [&](const TVector2& C) { return CellCosine(P.x, C.x) * CellCosine(P.y, C.y); };
  TVector2 C = centre();
  float f = 1, sum = 0;
  const float bound = OctaveBound(width);
  while (f < bound / 2) {
    sum = static_cast<float>(sum + GetValueLinear2D(C * f) * falloff(C));
    P *= gain;
    C = centre();
    f *= kOctaveStep;
  }
  const float fade = Clamp01(2 * (bound - f) / bound);
  return static_cast<float>(sum + GetValueLinear2D(C * f) * fade * falloff(C));
}

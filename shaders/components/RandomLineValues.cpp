/*
 * Computes the soft line wave and its use around a centre; RayValue turns RayAngle's degrees into
 * the phase for LineWave.
 */
#include "shaders/components/RandomLineValues.h"

#include <cmath>

float LineWave(float noise, float t) {
  const float phase = noise + t;
  return static_cast<float>(std::sin(static_cast<double>(phase) * 6.28318530717959) * 0.5 + 0.5);
}

float RayAngle(float x, float y) {
  const float length = std::sqrt(x * x + y * y);
  if (length > 0) {
    x /= length;
    y /= length;
  }
  double angle = std::atan2(static_cast<double>(y), static_cast<double>(x)) * 57.29577951308232;
  if (angle < 0) angle += 360;
  return static_cast<float>(angle);
}

float RayValue(TNoiseBase& noise, float x, float y, float a, float d) {
  // Degrees become hundredths of a turn, times d: 90 degrees at d = 0.1 gives 25 * 0.1 = 2.5
  // periods.
  const float t = static_cast<float>(static_cast<double>(RayAngle(x, y)) / 3.6) * d;
  return LineWave(noise.GetValueLinear2D(TVector2(0.5f, a * t)), t);
}

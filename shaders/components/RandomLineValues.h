#pragma once
// What the random-lines shaders share: the soft line wave of a phase shifted by noise,
// and the line parameter of a ray around a centre.

#include "shaders/engines/TNoiseBase.h"

// sin((noise + t) 2 pi) / 2 + 1/2: the sum in float, the rest in double.
float LineWave(float noise, float t);
// The direction of (x, y) from the +x axis in degrees, in [0, 360); 0 at the centre.
float RayAngle(float x, float y);
// The wave of the rays around the origin of (x, y): d rays per turn, each phase shifted
// by the noise at (0.5, a t).
float RayValue(TNoiseBase& noise, float x, float y, float a, float d);

#pragma once
// Where the face of a wall strip with many holes (crenels, openings) may be cut into
// vertical slabs that are subtracted and tessellated one by one: a comb of n teeth
// tessellated whole costs n squared, slabs of a few teeth each cost n.
//
// A cut is safe where every hole edge crossing it is horizontal and no hole corner is
// near: the slabs on both sides then meet the cut at the same points (the strip's floor
// and top, and where horizontal hole edges cross it), so the two tessellations share
// their vertices along it and leave no T-junction.

#include "building/kernels/FlatPolygon.h"
#include "host/TMCArray.h"

// Strips with more holes than this are cut into slabs of about this many holes each.
inline constexpr uint32 kHolesPerSlab = 8;

// The cuts inside (u0, u1), ascending, on the boolean engine's thousandth grid, each one
// about `holesPerSlab` hole starts after the previous one; none when no safe place is
// found (then the strip is tessellated whole).
TMCArray<float> ChooseSlabCuts(const TMCClassArray<FlatPolygon>& holes, float u0, float u1,
                               uint32 holesPerSlab = kHolesPerSlab);

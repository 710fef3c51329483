#pragma once
// The building behind a host primitive: the primitive's plug-in extension, when that is
// one of our buildings.

class BuildingPrim;
struct I3DShPrimitive;

// Null when a link is missing or the extension is no building.
BuildingPrim* FindBuilding(I3DShPrimitive* primitive);

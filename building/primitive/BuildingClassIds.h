#pragma once
// The class ids of the building plug-in's components.

#include "host/MCGUID.h"

inline constexpr MCGUID CLSID_BuildingPrim{0xc18ae9ff, 0x40fa2dd2, 0xb4793abd, 0xb3c9dc49};
// A second id that makes the same building.
inline constexpr MCGUID CLSID_HousePrim{0x623c4977, 0x4b75b69a, 0xa4602291, 0x07894aa4};
inline constexpr MCGUID CLSID_BuildingModeler{0x76abb5c2, 0x4c337f39, 0x04d80bb5, 0x6f148b75};
inline constexpr MCGUID CLSID_BuildingPanePart{0x7d308711, 0x48a10f16, 0x3a097ba6, 0xd85a5c36};
inline constexpr MCGUID CLSID_BuildingDropArea{0x96005a5b, 0x44c53a1f, 0x71622db9, 0x92a92ac6};
inline constexpr MCGUID CLSID_BuildingDropCandidate{0xcf11a01e, 0x468719bc, 0x7934ebb7, 0x00eb23c6};
inline constexpr MCGUID CLSID_AssembleRoomPart{0xc23da01f, 0x45f30aa4, 0x08a76792, 0x7a03a2f6};
// Answered by the modeler's clipping itself, never made by the factory.
inline constexpr MCGUID CLSID_BuildingClip{0xe3ede890, 0x429e04d6, 0x27d26f81, 0x576efd2b};

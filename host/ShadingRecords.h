#pragma once
// The host's per-point shading records. Their layouts are fixed by the host: a shader
// reads and writes them in place, and a shader that changes a point for a sub-shader
// copies the whole record first. Bytes whose role only the host knows are kept as
// opaque blocks and passed on unchanged.

#include <cstddef>

#include "host/MCTypes.h"
#include "host/TMCColor.h"
#include "host/TVector.h"

// What a shader is handed for one shading point.
struct ShadingIn {
  TVector3 fPoint;                  // global point
  TVector3 fNormal;                 // global base normal
  TVector3 fPointLoc;               // local point
  TVector3 fNormalLoc;              // local base normal
  TVector2 fUV;                     // UV point
  TVector3 fPointDerivative1;       // global point derivatives along the two UV directions
  TVector3 fPointDerivative2;
  uint8 fHost80[24] = {};
  TVector2 fUVDerivative1;          // UV footprint of the shading point
  TVector2 fUVDerivative2;
  TVector3 fPointLocDerivative1;    // local point derivatives along the two UV directions
  TVector3 fPointLocDerivative2;
  uint8 fHost144[60] = {};
  uint8 fCallFlags[4] = {};         // one 32-bit word of per-call flags, kept as bytes
  uint8 fHost208[40] = {};
};
static_assert(sizeof(ShadingIn) == 248);
static_assert(offsetof(ShadingIn, fNormal) == 12);
static_assert(offsetof(ShadingIn, fPointLoc) == 24);
static_assert(offsetof(ShadingIn, fNormalLoc) == 36);
static_assert(offsetof(ShadingIn, fUV) == 48);
static_assert(offsetof(ShadingIn, fPointDerivative1) == 56);
static_assert(offsetof(ShadingIn, fPointDerivative2) == 68);
static_assert(offsetof(ShadingIn, fUVDerivative1) == 104);
static_assert(offsetof(ShadingIn, fUVDerivative2) == 112);
static_assert(offsetof(ShadingIn, fPointLocDerivative1) == 120);
static_assert(offsetof(ShadingIn, fPointLocDerivative2) == 132);
static_assert(offsetof(ShadingIn, fCallFlags) == 204);

// A complete shading result. Only the colour and the normal have roles the plug-ins
// rely on; the other fields are grouped as the multi-channel blend treats them.
struct ShadingOut {
  TMCColorRGBA fColor;      // 0
  TVector3 fVector16;       // 16
  float fScalar28 = 0;      // 28
  uint8 fHost32[8] = {};    // 32
  float fScalar40 = 0;      // 40
  TVector3 fVector44;       // 44
  TVector3 fHostVector56;   // 56
  float fScalar68 = 0;      // 68
  TVector3 fVector72;       // 72
  uint8 fHost84[48] = {};   // 84
  uint32 fCode132 = 0;      // 132, a four-character code
  TVector3 fVector136;      // 136
  uint8 fHost148[60] = {};  // 148
  uint8 fByte208 = 0;       // 208
  uint8 fHost209[15] = {};  // 209
  uint8 fFullArea = 0;      // 224
  uint8 fHost225[3] = {};   // 225
  TVector3 fNormal;         // 228
};
static_assert(sizeof(ShadingOut) == 240);
static_assert(offsetof(ShadingOut, fVector16) == 16);
static_assert(offsetof(ShadingOut, fScalar28) == 28);
static_assert(offsetof(ShadingOut, fScalar40) == 40);
static_assert(offsetof(ShadingOut, fVector44) == 44);
static_assert(offsetof(ShadingOut, fHostVector56) == 56);
static_assert(offsetof(ShadingOut, fScalar68) == 68);
static_assert(offsetof(ShadingOut, fVector72) == 72);
static_assert(offsetof(ShadingOut, fCode132) == 132);
static_assert(offsetof(ShadingOut, fVector136) == 136);
static_assert(offsetof(ShadingOut, fByte208) == 208);
static_assert(offsetof(ShadingOut, fFullArea) == 224);
static_assert(offsetof(ShadingOut, fNormal) == 228);

// The inputs a shader asks the host for: twelve one-byte flags and a mask of the
// channels that are constant over UV. A fresh record asks for nothing and calls every
// channel constant.
struct ShadingFlags {
  static constexpr int kGlobalPoint = 1;
  static constexpr int kUV = 5;
  static constexpr int kLocalPoint = 6;

  uint8 fNeeds[12] = {};
  uint16 fConstantChannels = 0xFFFF;
};
static_assert(sizeof(ShadingFlags) == 14);
static_assert(offsetof(ShadingFlags, fConstantChannels) == 12);

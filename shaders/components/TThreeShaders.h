#pragma once
// The tile, mortar and tint sub-shaders of a tile-like pattern shader: the host shader
// interfaces of the components its record names, evaluated with fixed defaults when a
// slot is empty, and the per-tile tint taken at the tile's centre.

#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DShShader.h"
#include "host/interfaces/IShParameterComponent.h"
#include "shaders/components/TintMemo.h"

class TThreeShaders {
 public:
  enum { kTile = 0, kMortar = 1, kTint = 2 };

  // Queries each named component for its shader interface straight into its slot
  // (null when it is no shader) and empties the slots of empty fields. The inputs the
  // tint asks for are taken here, once per preparation, and the kept tints dropped.
  void Fill(IShParameterComponent* tile, IShParameterComponent* mortar, IShParameterComponent* tint);
  I3DShShader* GetShader(int slot) const { return fShaders[slot]; }

  // Empty mortar: black with alpha 0.
  void GetMortarColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) const;
  // Empty tile: white with alpha 0. Then tinted by the tint at the tile centre.
  void GetTileColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& copy, const TVector2& centre) const;
  // The tint sub-shader's colour at the tile centre; false without a tint.
  bool GetTintColor(TMCColorRGBA& tint, const ShadingIn& copy, const TVector2& centre) const;
  void GetMortarValue(float& value, uint8& fullArea, ShadingIn& in) const;
  void GetTileValue(float& value, uint8& fullArea, ShadingIn& copy, float emptyValue) const;
  void GetMortarVector(TVector3& vector, ShadingIn& in) const;
  void GetTileVector(TVector3& vector, ShadingIn& copy) const;
  // Empty slots set only the colour of `out` (black with alpha 0).
  void DoMortarShade(ShadingOut& out, ShadingIn& in) const;
  void DoTileShade(ShadingOut& out, ShadingIn& copy, const TVector2& centre) const;

 private:
  void ApplyTint(TMCColorRGBA& color, const ShadingIn& copy, const TVector2& centre) const;

  TMCCountedPtr<I3DShShader> fShaders[3];
  bool fTintNeedsUV = false;
  bool fTintNeedsPoint = false;
  bool fTintNeedsLocalPoint = false;
  // The shader's per-thread cache of the tints of recent tiles.
  mutable TTintMemo fTintMemo;
};

// One channel of the tint rule: (0.95 c + 0.025) ^ (ln t / -ln 2), guarded only where
// it would give NaN or infinity (TintExponent, TintPower).
float TintChannel(float color, float tint);

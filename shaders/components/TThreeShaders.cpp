#include "shaders/components/TThreeShaders.h"

#include <cmath>

#include "host/interfaces/InterfaceIds.h"

namespace {

constexpr TMCColorRGBA kBlack{0, 0, 0, 0};
constexpr TMCColorRGBA kWhite{1, 1, 1, 0};

float Clamp01(float value) {
  if (!(value > 0)) return 0;
  return value < 1 ? value : 1;
}

}  // namespace

float TintChannel(float color, float tint) {
  const float a = static_cast<float>(0.95 * static_cast<double>(Clamp01(color)) + 0.025);
  const float e = static_cast<float>(std::log(static_cast<double>(Clamp01(tint)))) / -0.6931472f;
  return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(e)));
}

void TThreeShaders::Fill(IShParameterComponent* tile, IShParameterComponent* mortar, IShParameterComponent* tint) {
  IShParameterComponent* const fields[3] = {tile, mortar, tint};
  for (int slot = 0; slot < 3; ++slot) {
    if (fields[slot])
      fields[slot]->QueryInterface(IID_I3DShShader, fShaders[slot].AsSlot());
    else
      fShaders[slot] = nullptr;
  }
}

void TThreeShaders::GetMortarColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& in) const {
  if (fShaders[kMortar])
    fShaders[kMortar]->GetColor(color, fullArea, in);
  else
    color = kBlack;
}

void TThreeShaders::GetTileColor(TMCColorRGBA& color, uint8& fullArea, ShadingIn& copy,
                                 const TVector2& centre) const {
  if (fShaders[kTile])
    fShaders[kTile]->GetColor(color, fullArea, copy);
  else
    color = kWhite;
  ApplyTint(color, copy, centre);
}

bool TThreeShaders::GetTintColor(TMCColorRGBA& tint, const ShadingIn& copy, const TVector2& centre) const {
  I3DShShader* shader = fShaders[kTint];
  if (!shader) return false;
  ShadingIn atCentre = copy;
  ShadingFlags flags;
  shader->GetShadingFlags(flags);
  if (flags.fNeeds[ShadingFlags::kUV]) atCentre.fUV = centre;
  if (flags.fNeeds[ShadingFlags::kGlobalPoint]) atCentre.fPoint = TVector3(centre.x, centre.y, 0);
  if (flags.fNeeds[ShadingFlags::kLocalPoint]) atCentre.fPointLoc = TVector3(centre.x, centre.y, 0);
  uint8 fullAreaScratch = 0;
  shader->GetColor(tint, fullAreaScratch, atCentre);
  return true;
}

void TThreeShaders::ApplyTint(TMCColorRGBA& color, const ShadingIn& copy, const TVector2& centre) const {
  TMCColorRGBA tint = kWhite;
  if (!GetTintColor(tint, copy, centre)) return;
  color.red = TintChannel(color.red, tint.red);
  color.green = TintChannel(color.green, tint.green);
  color.blue = TintChannel(color.blue, tint.blue);
}

void TThreeShaders::GetMortarValue(float& value, uint8& fullArea, ShadingIn& in) const {
  if (fShaders[kMortar])
    fShaders[kMortar]->GetValue(value, fullArea, in);
  else
    value = 0;
}

void TThreeShaders::GetTileValue(float& value, uint8& fullArea, ShadingIn& copy, float emptyValue) const {
  if (fShaders[kTile])
    fShaders[kTile]->GetValue(value, fullArea, copy);
  else
    value = emptyValue;
}

void TThreeShaders::GetMortarVector(TVector3& vector, ShadingIn& in) const {
  if (fShaders[kMortar])
    fShaders[kMortar]->GetVector(vector, in);
  else
    vector = TVector3();
}

void TThreeShaders::GetTileVector(TVector3& vector, ShadingIn& copy) const {
  if (fShaders[kTile])
    fShaders[kTile]->GetVector(vector, copy);
  else
    vector = TVector3();
}

void TThreeShaders::DoMortarShade(ShadingOut& out, ShadingIn& in) const {
  if (fShaders[kMortar])
    fShaders[kMortar]->DoShade(out, in);
  else
    out.fColor = kBlack;
}

void TThreeShaders::DoTileShade(ShadingOut& out, ShadingIn& copy, const TVector2& centre) const {
  if (fShaders[kTile])
    fShaders[kTile]->DoShade(out, copy);
  else
    out.fColor = kBlack;
  ApplyTint(out.fColor, copy, centre);
}

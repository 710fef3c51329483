/*
 * Forwards colour, value, vector and full-shade requests to the tile or mortar sub-shader, or
 * gives a fixed default when the slot is empty. Fill comes first: it sets the slots, notes which
 * inputs the tint reads and empties the tint memo. Tile colours and tile shading then pass through
 * ApplyTint, which reuses a tint kept for the same tile where it can. Mortar, values and vectors
 * are not tinted.
 */
#include "shaders/components/TThreeShaders.h"

#include "host/interfaces/InterfaceIds.h"

namespace {

constexpr TMCColorRGBA kBlack{0, 0, 0, 0};
constexpr TMCColorRGBA kWhite{1, 1, 1, 0};

}  // namespace

// A tint of 0.5 gives exponent 1, so a colour of 0.5 stays 0.5; a tint of 0.25 gives exponent 2
// and turns it into 0.25.
float TintChannel(float color, float tint) { return TintPower(color, TintExponent(tint)); }

void TThreeShaders::Fill(IShParameterComponent* tile, IShParameterComponent* mortar, IShParameterComponent* tint) {
  IShParameterComponent* const fields[3] = {tile, mortar, tint};
  for (int slot = 0; slot < 3; ++slot) {
    if (fields[slot])
      fields[slot]->QueryInterface(IID_I3DShShader, fShaders[slot].AsSlot());
    else
      fShaders[slot] = nullptr;
  }
  ShadingFlags flags;
  if (fShaders[kTint]) fShaders[kTint]->GetShadingFlags(flags);
  fTintNeedsUV = flags.fNeeds[ShadingFlags::kUV] != 0;
  fTintNeedsPoint = flags.fNeeds[ShadingFlags::kGlobalPoint] != 0;
  fTintNeedsLocalPoint = flags.fNeeds[ShadingFlags::kLocalPoint] != 0;
  // Kept tints came from the previous tint shader and would colour the new one's tiles if they
  // stayed.
  fTintMemo.Clear();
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
  // The default white is tinted as well, so a tint shows even without a tile shader.
  ApplyTint(color, copy, centre);
}

bool TThreeShaders::GetTintColor(TMCColorRGBA& tint, const ShadingIn& copy, const TVector2& centre) const {
  I3DShShader* shader = fShaders[kTint];
  if (!shader) return false;
  // Works on its own copy, since the caller still needs the record at the shading point. Only
  // inputs the tint asked for move to the centre.
  ShadingIn atCentre = copy;
  if (fTintNeedsUV) atCentre.fUV = centre;
  if (fTintNeedsPoint) atCentre.fPoint = TVector3(centre.x, centre.y, 0);
  if (fTintNeedsLocalPoint) atCentre.fPointLoc = TVector3(centre.x, centre.y, 0);
  // The tint's full-area answer lands in a scratch variable, so it cannot overwrite the one given
  // by the tile.
  uint8 fullAreaScratch = 0;
  shader->GetColor(tint, fullAreaScratch, atCentre);
  return true;
}

void TThreeShaders::ApplyTint(TMCColorRGBA& color, const ShadingIn& copy, const TVector2& centre) const {
  if (!fShaders[kTint]) return;
  TTintMemo::Entry& entry = fTintMemo.Find(copy, centre);
  // The tint shader runs only when the memo has no valid entry for this tile; otherwise the stored
  // one is applied directly.
  if (!entry.fValid) {
    TMCColorRGBA tint = kWhite;
    GetTintColor(tint, copy, centre);
    TTintMemo::Store(entry, centre, tint);
  }
  entry.Apply(color);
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

// An empty slot starts from black here, where GetTileColor starts from white. The tint changes
// only fColor and leaves the other channels as the tile shader set them.
void TThreeShaders::DoTileShade(ShadingOut& out, ShadingIn& copy, const TVector2& centre) const {
  if (fShaders[kTile])
    fShaders[kTile]->DoShade(out, copy);
  else
    out.fColor = kBlack;
  ApplyTint(out.fColor, copy, centre);
}

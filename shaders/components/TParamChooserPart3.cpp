/*
 * Picks one of four tables by the roof-tile type and lets ShowParts apply it. The tables hold only
 * shows and hides, so the panel of a known type does not depend on the type chosen before.
 */
#include "shaders/components/TParamChooserPart3.h"

#include "shaders/components/ShaderClassIds.h"

const MCGUID& TParamChooserPart3::GetClassId() const { return CLSID_TParamChooserPart3; }

void TParamChooserPart3::SetOption(int32 option) {
  const uint32 ids[] = {MakeFourCC("GapS"), MakeFourCC("Peri"), MakeFourCC("Ampl"), MakeFourCC("Shif"),
                        MakeFourCC("Inte"), MakeFourCC("Txt2"), MakeFourCC("Txt3"), MakeFourCC("Txt4"),
                        MakeFourCC("Prop")};
  constexpr Show S = Show::kShow, H = Show::kHide;
  static const Show kShingles[] = {S, H, H, H, H, H, H, H, H};
  static const Show kWavyRows[] = {H, S, S, S, S, S, S, S, H};
  // Read against the ids, this shows "Ampl", "Inte", "Txt4" and "Prop" and hides the rest.
  static const Show kRolls[] = {H, H, S, H, S, H, H, S, S};
  static const Show kSlates[] = {H, H, H, H, H, H, H, H, H};
  const Show* shows = nullptr;
  switch (static_cast<uint32>(option)) {
    case MakeFourCC("Opt1"):
    case MakeFourCC("Opt2"): shows = kShingles; break;
    case MakeFourCC("Opt3"): shows = kWavyRows; break;
    case MakeFourCC("Opt4"):
    case MakeFourCC("Opt5"): shows = kRolls; break;
    case MakeFourCC("Opt6"): shows = kSlates; break;
    // An unknown type must leave here, as `shows` is still null and no table exists to pass on.
    default: return;
  }
  ShowParts(ids, shows, 9);
}

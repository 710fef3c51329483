/*
 * Maps the chosen row layout to a table of show, hide or leave-alone entries and passes it with
 * the part ids to ShowParts. Ids and tables are parallel: entry k of a table is about id k.
 */
#include "shaders/components/TParamChooserPart2.h"

#include "shaders/components/ShaderClassIds.h"

const MCGUID& TParamChooserPart2::GetClassId() const { return CLSID_TParamChooserPart2; }

void TParamChooserPart2::SetOption(int32 option) {
  // "SEED" first: hidden for every layout but the noise rows, shown there before the
  // others are hidden.
  const uint32 ids[] = {MakeFourCC("SEED"), MakeFourCC("Seco"), MakeFourCC("Shif"), MakeFourCC("Slop"),
                        MakeFourCC("GapS"), MakeFourCC("GapI"), MakeFourCC("Thic")};
  constexpr Show S = Show::kShow, H = Show::kHide, U = Show::kUnchanged;
  const Show* shows = nullptr;
  static const Show kRowsTwoLengths[] = {H, S, S, H, H, H, H};
  static const Show kSlanted[] = {H, H, H, S, H, H, H};
  static const Show kPointed[] = {H, H, H, H, S, S, H};
  static const Show kCrosswise[] = {H, H, H, H, H, H, S};
  static const Show kNoiseRows[] = {S, H, H, H, H, H, H};
  // Options without a table of their own hide "SEED" and leave the other six parts in whatever
  // state they had.
  static const Show kOther[] = {H, U, U, U, U, U, U};
  switch (static_cast<uint32>(option)) {
    // For "Opt7" the entries {H, S, S, H, H, H, H} show "Seco" and "Shif" and hide the other five.
    case MakeFourCC("Opt7"): shows = kRowsTwoLengths; break;
    case MakeFourCC("Opt8"):
    case MakeFourCC("Opt9"): shows = kSlanted; break;
    case MakeFourCC("Op10"): shows = kPointed; break;
    case MakeFourCC("Op11"): shows = kCrosswise; break;
    case MakeFourCC("Op12"): shows = kNoiseRows; break;
    default: shows = kOther; break;
  }
  // The count must match the ids and every table, so a new part needs an entry in each of them.
  ShowParts(ids, shows, 7);
}

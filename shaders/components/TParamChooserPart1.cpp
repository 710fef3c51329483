/*
 * Turns the chosen layout code into a single show-or-hide decision for the "Size" part and hands
 * it to ShowParts of the base class.
 */
#include "shaders/components/TParamChooserPart1.h"

#include "shaders/components/ShaderClassIds.h"

namespace {

// Hexagons and the triangle and hexagon layouts have no secondary proportion.
bool HasNoSize(int32 option) {
  switch (static_cast<uint32>(option)) {
    case MakeFourCC("Opt4"):
    case MakeFourCC("Op13"):
    case MakeFourCC("Op14"):
    case MakeFourCC("Op15"):
    case MakeFourCC("Op16"):
    case MakeFourCC("Op17"):
    case MakeFourCC("Op18"):
    case MakeFourCC("Op19"):
    case MakeFourCC("Op20"): return true;
    default: return false;
  }
}

}  // namespace

const MCGUID& TParamChooserPart1::GetClassId() const { return CLSID_TParamChooserPart1; }

void TParamChooserPart1::SetOption(int32 option) {
  const uint32 ids[] = {MakeFourCC("Size")};
  // A code outside the list shows the part: "Opt1" or an unknown option gives kShow, while "Op13"
  // gives kHide.
  const Show shows[] = {HasNoSize(option) ? Show::kHide : Show::kShow};
  ShowParts(ids, shows, 1);
}

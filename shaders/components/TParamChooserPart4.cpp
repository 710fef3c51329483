/*
 * Shows or hides the single part "Shap" by the weave option: "Opt1" to "Opt4" hide it, "Opt5" to
 * "Opt8" show it.
 */
#include "shaders/components/TParamChooserPart4.h"

#include "shaders/components/ShaderClassIds.h"

const MCGUID& TParamChooserPart4::GetClassId() const { return CLSID_TParamChooserPart4; }

void TParamChooserPart4::SetOption(int32 option) {
  const uint32 ids[] = {MakeFourCC("Shap")};
  Show show = Show::kUnchanged;
  switch (static_cast<uint32>(option)) {
    case MakeFourCC("Opt1"):
    case MakeFourCC("Opt2"):
    case MakeFourCC("Opt3"):
    case MakeFourCC("Opt4"): show = Show::kHide; break;
    case MakeFourCC("Opt5"):
    case MakeFourCC("Opt6"):
    case MakeFourCC("Opt7"):
    case MakeFourCC("Opt8"): show = Show::kShow; break;
    // Any other option leaves the part alone, so the starting value kUnchanged does not reach
    // ShowParts.
    default: return;
  }
  ShowParts(ids, &show, 1);
}

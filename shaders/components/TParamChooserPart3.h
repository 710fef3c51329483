#pragma once
// The chooser of the roof-tile types: gap, period, amplitude, shift, intensity, the
// texture labels and the proportion.

#include "shaders/components/TParamChooserPart.h"

class TParamChooserPart3 final : public TParamChooserPart {
 public:
  void SetOption(int32 option) override;

 protected:
  const MCGUID& GetClassId() const override;
};

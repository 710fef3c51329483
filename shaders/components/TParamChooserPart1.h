#pragma once
// The chooser of the layouts of the first tile engine (tiling and grid panels 1): "Size" shows for the
// layouts with a secondary proportion.

#include "shaders/components/TParamChooserPart.h"

class TParamChooserPart1 final : public TParamChooserPart {
 public:
  void SetOption(int32 option) override;

 protected:
  const MCGUID& GetClassId() const override;
};

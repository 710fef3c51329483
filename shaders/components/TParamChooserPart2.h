#pragma once
// The chooser of the row layouts (tiling and grid panels 2): the parts of the second
// length, the slant, the pointed pieces, the crosswise unit and the noise seed.

#include "shaders/components/TParamChooserPart.h"

class TParamChooserPart2 final : public TParamChooserPart {
 public:
  void SetOption(int32 option) override;

 protected:
  const MCGUID& GetClassId() const override;
};

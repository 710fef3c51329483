#pragma once
// The chooser of the weave patterns: "Shap" (the twill direction) shows for the twills.

#include "shaders/components/TParamChooserPart.h"

class TParamChooserPart4 final : public TParamChooserPart {
 public:
  void SetOption(int32 option) override;

 protected:
  const MCGUID& GetClassId() const override;
};

#pragma once
// A handle of the modeler's overlays: where it is drawn and the point it stands for (an
// outline point of an inserted object, whose owner is the object).

#include "building/primitive/PCommonBase.h"
#include "host/TMCCountedPtr.h"
#include "host/TVector.h"

struct PosAndObj {
  TVector3 fPosition;
  TMCCountedPtr<CommonBase> fObject;
};

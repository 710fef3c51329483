#pragma once
// A handle the modeler's overlay draws for an inserted object: where it is drawn and the
// outline point it stands for.

#include "building/primitive/PCommonBase.h"
#include "host/TMCCountedPtr.h"
#include "host/TVector.h"

struct PosAndObj {
  TVector3 fPosition;
  TMCCountedPtr<CommonBase> fPoint;
};

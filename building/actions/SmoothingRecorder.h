#pragma once
// The smoothing bit (0x10000) of every hole-outline point of every inserted object, level
// by level, in the selection recorder's order. Exchanging it with the live bits serves as
// the undo and the redo of a smoothing change.

#include "host/TMCArray.h"

class BuildingPrim;

class SmoothingRecorder {
 public:
  void SaveSmoothing(BuildingPrim* building);
  // Writes the recorded bits back (as far as record and levels both go) and keeps the
  // live ones instead; an object whose outline changed rebuilds its cached outline.
  void SwapSmoothing(BuildingPrim* building);

 private:
  static void Save(BuildingPrim* building, TMCClassArray<TMCArray<uint8>>& records);

  TMCClassArray<TMCArray<uint8>> fLevels;
};

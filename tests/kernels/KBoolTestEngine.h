#pragma once
// An engine whose steps are the coordinates themselves, and helpers that make its nodes
// and links, for the tests of the engine's own objects.

#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"

namespace kbool_test {

// Grid 1, decimal grid 1, with the wrapper's internal marge of 10000 steps.
struct StepEngine : kbool::Bool_Engine {
  StepEngine() {
    SetMarge(10000);
    SetGrid(1);
    SetDGrid(1);
  }
};

inline kbool::Node* MakeNode(kbool::Bool_Engine& engine, kbool::B_INT x, kbool::B_INT y) {
  return new (engine.GetPool()) kbool::Node(x, y, 0, &engine);
}

inline kbool::KBoolLink* MakeLink(kbool::Bool_Engine& engine, kbool::Node* a, kbool::Node* b) {
  return new (engine.GetPool()) kbool::KBoolLink(0, a, b, &engine);
}

}  // namespace kbool_test

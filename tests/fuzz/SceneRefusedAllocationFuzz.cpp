// A scene document read and meshed while the host refuses one allocation: the first two
// bytes choose which. Every failure path must unwind without a crash or a leak.

#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint16_t refused = input.Short();
  MemoryService& memory = FuzzScene::Get().Environment().Memory();
  {
    SceneDocument document;
    memory.FailAllocation(refused);
    FuzzScene::Get().Read(input.Rest(), document);
    FuzzScene::Mesh(document);
  }
  memory.FailAllocation(0);
  return 0;
}

// A scene document read through the bundles and meshed: never a crash, a hang, a leak
// or a sanitizer report, whatever the bytes.

#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SceneDocument document;
  FuzzScene::Get().Read(std::string(reinterpret_cast<const char*>(data), size), document);
  FuzzScene::Mesh(document);
  return 0;
}

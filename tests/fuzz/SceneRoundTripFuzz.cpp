// Save, read and save again: once a document has been read, what it saves reads back
// into a document that saves the same bytes.

#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzScene& scene = FuzzScene::Get();
  SceneDocument document;
  if (!scene.Read(std::string(reinterpret_cast<const char*>(data), size), document)) return 0;
  const std::string saved = FuzzScene::Write(document);
  document.Clear();
  SceneDocument again;
  FUZZ_CHECK(scene.Read(saved, again));
  const std::string savedAgain = FuzzScene::Write(again);
  again.Clear();
  SceneDocument third;
  FUZZ_CHECK(scene.Read(savedAgain, third));
  FUZZ_CHECK(FuzzScene::Write(third) == savedAgain);
  return 0;
}

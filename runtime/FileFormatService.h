#pragma once
// gFileFormatUtilities: the headless host reads images with libpng, so it has one image
// importer ("imag") and none of any other kind.

#include "host/interfaces/IShFileFormatUtilities.h"
#include "runtime/HostObject.h"

class FileFormatService final : public THostObject<IShFileFormatUtilities> {
 public:
  FileFormatService() : THostObject(IID_IShFileFormatUtilities) {}

  uint32 CountImporters(uint32 kind) override { return kind == MakeFourCC("imag") ? fImageImporters : 0; }
  void SetImageImporterCount(uint32 count) { fImageImporters = count; }

 private:
  uint32 fImageImporters = 1;
};

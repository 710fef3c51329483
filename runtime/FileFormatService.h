#pragma once
// gFileFormatUtilities: the headless host reads images with libpng, so it has one image
// importer ("imag") and none of any other kind. The host's own views import their
// reference pictures through it.

#include <memory>
#include <string>

#include "host/interfaces/IShFileFormatUtilities.h"
#include "runtime/HostCallLog.h"
#include "runtime/HostObject.h"
#include "runtime/RasterImage.h"

class FileFormatService final : public THostObject<IShFileFormatUtilities> {
 public:
  FileFormatService() : THostObject(IID_IShFileFormatUtilities) {}

  uint32 CountImporters(uint32 kind) override;
  void SetImageImporterCount(uint32 count) { fImageImporters = count; }
  // Where the calls are listed (when it lists every call), or null.
  void SetLog(HostCallLog::Link log) { fLog = std::move(log); }

  // The picture of an image file; null, with the reason in `error`, when there is no
  // image importer or the file is not an image it reads.
  std::shared_ptr<const RasterImage> ImportImage(const std::string& path, std::string& error) const;

 private:
  uint32 fImageImporters = 1;
  bool Listing() const { return fLog && *fLog && (*fLog)->ListsEveryCall(); }

  HostCallLog::Link fLog;
};

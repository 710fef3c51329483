/*
 * Reports how many importers exist for a kind and loads PNG pictures, with the importer count
 * acting as a switch for both.
 */
#include "runtime/FileFormatService.h"

#include <stdexcept>

#include "runtime/HostPart.h"
#include "runtime/PngFile.h"

uint32 FileFormatService::CountImporters(uint32 kind) {
  const uint32 count = kind == MakeFourCC("imag") ? fImageImporters : 0;
  if (Listing()) (*fLog)->Record("gFileFormatUtilities.CountImporters " + PartIdText(kind) + ": " + std::to_string(count));
  return count;
}

std::shared_ptr<const RasterImage> FileFormatService::ImportImage(const std::string& path, std::string& error) const {
  if (fImageImporters == 0) {
    error = "no image importer";
    return nullptr;
  }
  auto picture = std::make_shared<RasterImage>();
  try {
    // The reader fills width and height as it returns the pixels; its runtime_error becomes the
    // caller's error text.
    picture->fRGB = ReadPngFile(path, picture->fWidth, picture->fHeight);
  } catch (const std::runtime_error& e) {
    error = e.what();
    return nullptr;
  }
  return picture;
}

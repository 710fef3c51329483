/*
 * Writes and reads 8-bit RGB pixel buffers as PNG files through libpng. The two public functions
 * own the FILE handle and the pixel vector and turn failures into exceptions, while the helpers
 * hold the libpng state and report by bool. Reading makes two passes over the file: one for the
 * size, one for the rows.
 */
#include "runtime/PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>

namespace {

// libpng reports errors by longjmp to the setjmp of the function that called it, so
// these helpers keep nothing but plain values alive across their libpng calls.
bool WriteRows(std::FILE* file, int width, int height, const uint8* rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // setjmp returns 0 when first called; a later libpng error comes back here with a nonzero value,
  // which frees both structs and reports failure.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int row = 0; row < height; ++row) png_write_row(png, rgb + static_cast<std::size_t>(row) * width * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Reads the header into width and height, then, when `rgb` is not null, the rows.
bool ReadImage(std::FILE* file, int& width, int& height, uint8* rgb) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  // Every colour type and depth arrives as 8-bit RGB: palettes and grey expanded, alpha
  // dropped, 16-bit channels cut to their high byte.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  // An interlaced file delivers its rows over several passes, each refining the same buffer, so
  // the row loop below runs once per pass.
  const int passes = png_set_interlace_handling(png);
  // Has to follow the transformations above: only then does the row size queried below describe
  // the converted rows.
  png_read_update_info(png, info);
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));
  // The caller allots three bytes a pixel, so rows of another size must not be read into its
  // buffer.
  const bool ok = png_get_rowbytes(png, info) == static_cast<png_size_t>(width) * 3;
  if (ok && rgb)
    for (int pass = 0; pass < passes; ++pass)
      for (int row = 0; row < height; ++row) png_read_row(png, rgb + static_cast<std::size_t>(row) * width * 3, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

// Bounds the buffer: 16384 x 16384 x 3 is 805306368 bytes.
constexpr int kMaxReadSide = 16384;

}  // namespace

void WritePngFile(const std::string& path, int width, int height, const std::vector<uint8>& rgb) {
  // Checked before the file is opened, as opening with "wb" would already have emptied an existing
  // file.
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3)
    throw std::runtime_error("image size does not match its pixels");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  const bool written = WriteRows(file, width, height, rgb.data());
  // Buffered bytes may reach the disk only here, so a failed close counts as a failed write.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) throw std::runtime_error("cannot write " + path);
}

std::vector<uint8> ReadPngFile(const std::string& path, int& width, int& height) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<uint8> rgb;
  // A null buffer asks for the header alone, giving the size to allot.
  bool ok = ReadImage(file, width, height, nullptr);
  if (ok && width > 0 && height > 0 && width <= kMaxReadSide && height <= kMaxReadSide) {
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    // The second read starts over with new libpng structs and needs the file from its signature
    // on.
    std::rewind(file);
    ok = ReadImage(file, width, height, rgb.data());
  } else {
    ok = false;
  }
  std::fclose(file);
  if (!ok) throw std::runtime_error(path + " is not a PNG image");
  return rgb;
}

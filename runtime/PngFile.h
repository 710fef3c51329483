#pragma once
// 8-bit RGB images as PNG files.

#include <string>
#include <vector>

#include "host/MCTypes.h"

// Writes width x height RGB pixels, top row first; throws std::runtime_error.
void WritePngFile(const std::string& path, int width, int height, const std::vector<uint8>& rgb);
// Reads a PNG of any colour type and depth as 8-bit RGB (alpha dropped); throws
// std::runtime_error.
std::vector<uint8> ReadPngFile(const std::string& path, int& width, int& height);

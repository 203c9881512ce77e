#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "icon_design.h"

namespace morvane::icongen {

// The image as a PNG file: 8-bit RGBA, compressed with deflate.
std::string pngFile(const Image& image);

// The images as an .ico file, in the order given: those of 256 pixels as PNG (as the system
// stores its large icons), the others as 32-bit bitmaps with their mask, which every version of
// the system reads.
std::string icoFile(const std::vector<Image>& images);

// `bytes` compressed as a zlib stream (deflate with fixed codes): what PNG wraps.
std::string zlibStream(const std::string& bytes);

}  // namespace morvane::icongen

// Writes 640x480 palette indices as a PNG in the standard 16 colours, for a test or a
// developer to look at.
#pragma once

#include <cstdint>
#include <string>

namespace zv::gfx {

bool WritePng(const std::string& path, const uint8_t* pixels);

// Only the top-left width x height pixels of the 640x480 frame (a picture drawn into a
// corner of the canvas, such as an icon); sizes are held to the frame.
bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height);

}  // namespace zv::gfx

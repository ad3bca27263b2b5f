// Writes 640x480 palette indices as a PNG in the standard 16 colours, for a test or a
// developer to look at.
#pragma once

#include <cstdint>
#include <string>

namespace zv::gfx {

bool WritePng(const std::string& path, const uint8_t* pixels);

}  // namespace zv::gfx

// Writes 640x480 palette indices as a PNG in the standard 16 colours, for a test or a
// developer to look at; any picture of palette indices as PNG bytes; and a picture with an
// opacity for each pixel, for one that sits on another background (an icon in a menu).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zv::gfx {

bool WritePng(const std::string& path, const uint8_t* pixels);

// Only the top-left width x height pixels of the 640x480 frame (a picture drawn into a
// corner of the canvas, such as an icon); sizes are held to the frame.
bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height);

// width x height palette indices, rows top to bottom, as an 8-bit palette PNG in the 16
// colours (and their dim versions where the picture uses them); nothing when libpng fails.
std::optional<std::vector<uint8_t>> EncodePng(const std::vector<uint8_t>& pixels, int width, int height);

// The same pixels with alpha[i] the opacity of pixel i (0 transparent to 255 opaque), as an
// 8-bit RGBA PNG in the palette's colours; nothing when the sizes disagree or libpng fails.
std::optional<std::vector<uint8_t>> EncodePngWithAlpha(const std::vector<uint8_t>& pixels,
                                                       const std::vector<uint8_t>& alpha, int width, int height);
// The top-left corner of the 640x480 frame so, alpha holding width x height values.
bool WritePngWithAlpha(const std::string& path, const uint8_t* pixels, const std::vector<uint8_t>& alpha, int width,
                       int height);

}  // namespace zv::gfx

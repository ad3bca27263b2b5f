// The standard 16-colour EGA/VGA palette as RGB, shared by the window and the PNG writer,
// followed by a dim version of each colour for shading areas (the territory view): index
// 16 + c is colour c at two fifths of its brightness. The old screens had only the 16.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zv::gfx {

struct Rgb {
  uint8_t r, g, b;
};

inline constexpr std::array<Rgb, 16> StandardPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

inline constexpr int PaletteSize = 32;
constexpr uint8_t Dim(uint8_t colour) { return static_cast<uint8_t>(16 + (colour & 0x0F)); }

inline constexpr std::array<Rgb, PaletteSize> FullPalette = [] {
  std::array<Rgb, PaletteSize> all{};
  for (std::size_t i = 0; i < 16; ++i) {
    const Rgb c = StandardPalette[i];
    all[i] = c;
    all[16 + i] = {static_cast<uint8_t>(c.r * 2 / 5), static_cast<uint8_t>(c.g * 2 / 5), static_cast<uint8_t>(c.b * 2 / 5)};
  }
  return all;
}();

}  // namespace zv::gfx

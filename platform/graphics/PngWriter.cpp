// A 640x480 frame of palette indices as an 8-bit palette PNG, through libpng.
#include "platform/graphics/PngWriter.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Palette.h"

namespace zv::gfx {

bool WritePng(const std::string& path, const uint8_t* pixels) {
  return WritePng(path, pixels, ScreenWidth, ScreenHeight);
}

bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height) {
  if (pixels == nullptr || width < 1 || height < 1) return false;
  width = std::min(width, ScreenWidth);
  height = std::min(height, ScreenHeight);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(file);
    return false;
  }
  // Indices above the palette would point outside it. A frame in the 16 colours only gets a
  // palette of 16, as it always did.
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height);
  std::vector<png_bytep> rowPointers(height);
  int colours = 16;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = rows.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      row[x] = pixels[static_cast<size_t>(y) * ScreenWidth + x] & ColourMask;
      if (row[x] >= 16) colours = PaletteSize;
    }
    rowPointers[y] = row;
  }

  volatile bool ok = false;  // survives libpng's longjmp on an error
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[PaletteSize];
    for (int i = 0; i < colours; ++i) palette[i] = {FullPalette[i].r, FullPalette[i].g, FullPalette[i].b};
    png_set_PLTE(png, info, palette, colours);
    png_set_rows(png, info, rowPointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file) != 0) ok = false;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace zv::gfx

// Palette-index pictures as 8-bit palette PNGs, through libpng: the 16 colours, and their dim
// versions where a picture uses them.
#include "platform/png/PngWriter.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Palette.h"

namespace zv::gfx {

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

}  // namespace

std::optional<std::vector<uint8_t>> EncodePng(const std::vector<uint8_t>& pixels, int width, int height) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) return std::nullopt;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return std::nullopt;
  }
  // Indices above the palette would point outside it. A picture in the 16 colours only gets a
  // palette of 16, as it always did.
  std::vector<uint8_t> rows(pixels.size());
  int colours = 16;
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i] = pixels[i] & ColourMask;
    if (rows[i] >= 16) colours = PaletteSize;
  }
  std::vector<png_bytep> rowPointers(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rowPointers[y] = rows.data() + static_cast<size_t>(y) * width;

  std::vector<uint8_t> out;
  volatile bool ok = false;  // survives libpng's longjmp on an error
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &out, AppendToVector, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[PaletteSize];
    for (int i = 0; i < colours; ++i) palette[i] = {FullPalette[i].r, FullPalette[i].g, FullPalette[i].b};
    png_set_PLTE(png, info, palette, colours);
    png_set_rows(png, info, rowPointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  if (!ok) return std::nullopt;
  return out;
}

bool WritePng(const std::string& path, const uint8_t* pixels) {
  return WritePng(path, pixels, ScreenWidth, ScreenHeight);
}

bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height) {
  if (pixels == nullptr || width < 1 || height < 1) return false;
  width = std::min(width, ScreenWidth);
  height = std::min(height, ScreenHeight);
  std::vector<uint8_t> corner(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    std::copy_n(pixels + static_cast<size_t>(y) * ScreenWidth, width, corner.data() + static_cast<size_t>(y) * width);
  }
  const auto png = EncodePng(corner, width, height);
  if (!png) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(png->data(), 1, png->size(), file) == png->size();
  if (std::fclose(file) != 0) ok = false;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace zv::gfx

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

// Rows of width x height pixels of the given PNG colour type (8 bits a channel, channels of
// them a pixel) as PNG bytes, with the palette of a palette picture.
std::optional<std::vector<uint8_t>> Encode(const std::vector<uint8_t>& rows, int width, int height, int colourType,
                                           int channels, const std::vector<png_color>& palette) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return std::nullopt;
  }
  std::vector<png_bytep> rowPointers(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    rowPointers[y] = const_cast<png_bytep>(rows.data()) + static_cast<size_t>(y) * width * channels;

  std::vector<uint8_t> out;
  volatile bool ok = false;  // survives libpng's longjmp on an error
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &out, AppendToVector, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_rows(png, info, rowPointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  if (!ok) return std::nullopt;
  return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& png) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  if (std::fclose(file) != 0) ok = false;
  if (!ok) std::remove(path.c_str());
  return ok;
}

// The top-left width x height pixels of the 640x480 frame, held to the frame.
std::vector<uint8_t> Corner(const uint8_t* pixels, int& width, int& height) {
  width = std::min(width, ScreenWidth);
  height = std::min(height, ScreenHeight);
  std::vector<uint8_t> corner(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    std::copy_n(pixels + static_cast<size_t>(y) * ScreenWidth, width, corner.data() + static_cast<size_t>(y) * width);
  }
  return corner;
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodePng(const std::vector<uint8_t>& pixels, int width, int height) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) return std::nullopt;
  // Indices above the palette would point outside it. A picture in the 16 colours only gets a
  // palette of 16, as it always did.
  std::vector<uint8_t> rows(pixels.size());
  int colours = 16;
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i] = pixels[i] & ColourMask;
    if (rows[i] >= 16) colours = PaletteSize;
  }
  std::vector<png_color> palette(static_cast<size_t>(colours));
  for (int i = 0; i < colours; ++i) palette[i] = {FullPalette[i].r, FullPalette[i].g, FullPalette[i].b};
  return Encode(rows, width, height, PNG_COLOR_TYPE_PALETTE, 1, palette);
}

std::optional<std::vector<uint8_t>> EncodePngWithAlpha(const std::vector<uint8_t>& pixels,
                                                       const std::vector<uint8_t>& alpha, int width, int height) {
  const size_t count = static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0);
  if (count == 0 || pixels.size() != count || alpha.size() != count) return std::nullopt;
  std::vector<uint8_t> rows(4 * count);
  for (size_t i = 0; i < count; ++i) {
    const Rgb c = FullPalette[pixels[i] & ColourMask];
    rows[4 * i] = c.r;
    rows[4 * i + 1] = c.g;
    rows[4 * i + 2] = c.b;
    rows[4 * i + 3] = alpha[i];
  }
  return Encode(rows, width, height, PNG_COLOR_TYPE_RGB_ALPHA, 4, {});
}

bool WritePng(const std::string& path, const uint8_t* pixels) {
  return WritePng(path, pixels, ScreenWidth, ScreenHeight);
}

bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height) {
  if (pixels == nullptr || width < 1 || height < 1) return false;
  const auto png = EncodePng(Corner(pixels, width, height), width, height);
  return png && WriteFile(path, *png);
}

bool WritePngWithAlpha(const std::string& path, const uint8_t* pixels, const std::vector<uint8_t>& alpha, int width,
                       int height) {
  if (pixels == nullptr || width < 1 || height < 1) return false;
  const auto png = EncodePngWithAlpha(Corner(pixels, width, height), alpha, width, height);
  return png && WriteFile(path, *png);
}

}  // namespace zv::gfx

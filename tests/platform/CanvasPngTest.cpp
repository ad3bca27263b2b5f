// The PNG picture of a frame: the standard 16 colours, pixel for pixel, with an opacity for
// each pixel where asked, and a clear failure.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Palette.h"
#include "platform/png/PngWriter.h"

namespace zv::gfx {
namespace {

TEST(CanvasPng, WritesTheFrameInTheStandardPalette) {
  std::vector<uint8_t> frame(ScreenWidth * ScreenHeight);
  // Runs of seven equal pixels go through the 16 colours and start again after 112. A row of 640
  // is no multiple of 112, so the next row begins 80 pixels further into the pattern, and swapped
  // neighbouring rows show up.
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>((i / 7) % 16);
  // The process id keeps test processes that run side by side from sharing one file.
  const auto path = std::filesystem::temp_directory_path() / ("canvas-png-" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(WritePng(path.string(), frame.data()));

  // libpng's simplified reader wants a zeroed struct with its version set before the first call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.string().c_str()));
  EXPECT_EQ(image.width, static_cast<unsigned>(ScreenWidth));
  EXPECT_EQ(image.height, static_cast<unsigned>(ScreenHeight));
  // The begin call has filled in the size and the file's own format. The wanted format must be set
  // before PNG_IMAGE_SIZE, which computes the buffer size from it.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  std::filesystem::remove(path);

  const uint32_t palette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (size_t i = 0; i < frame.size(); ++i) {
    const uint32_t got = (uint32_t{rgb[3 * i]} << 16) | (uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    ASSERT_EQ(got, palette[frame[i]]) << "pixel " << i;
  }
}

TEST(CanvasPng, WritesTheTopLeftCornerAsASmallerPicture) {
  // Blue around the corner exposes rows taken at the wrong distance. Row 47 of the picture must
  // come from frame[47 * 640]; stepping by the picture's width of 32 would read frame[1504], which
  // is the blue pixel (224, 2).
  std::vector<uint8_t> frame(ScreenWidth * ScreenHeight, Blue);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 32; ++x) frame[y * ScreenWidth + x] = static_cast<uint8_t>((x + y) % 16);
  }
  const auto path = std::filesystem::temp_directory_path() / ("canvas-corner-" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(WritePng(path.string(), frame.data(), 32, 48));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.string().c_str()));
  EXPECT_EQ(image.width, 32u);
  EXPECT_EQ(image.height, 48u);
  image.format = PNG_FORMAT_GRAY;  // the palette's black and white stand for index 0 and 15
  std::vector<uint8_t> grey(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr));
  // Removed before the refused write of width 0, so that the last check proves that this call
  // created no file.
  std::filesystem::remove(path);
  EXPECT_EQ(grey[0], 0);            // (0, 0) is index 0, black
  EXPECT_EQ(grey[15], 255);         // (15, 0) is index 15, white
  EXPECT_EQ(grey[47 * 32 + 0], 255);  // (0, 47) is index 47 % 16 = 15

  EXPECT_FALSE(WritePng(path.string(), frame.data(), 0, 48));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(CanvasPng, KeepsEachPixelsOpacityBesideItsColour) {
  const int width = 5, height = 3;
  std::vector<uint8_t> pixels(width * height), alpha(width * height);
  for (int i = 0; i < width * height; ++i) {
    pixels[i] = static_cast<uint8_t>(i % 32);  // dim colours too
    // Steps of 17 give each of the 15 pixels an opacity of its own, so a shifted one is noticed.
    alpha[i] = static_cast<uint8_t>(i * 17);   // 0 (clear) to 238
  }
  const auto png = EncodePngWithAlpha(pixels, alpha, width, height);
  ASSERT_TRUE(png);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png->data(), png->size()));
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
  for (int i = 0; i < width * height; ++i) {
    // The colour is expected unscaled whatever the opacity: pixel 1 has opacity 17 and still the
    // full bytes of its FullPalette entry.
    const Rgb c = FullPalette[pixels[i]];
    EXPECT_EQ(std::vector<uint8_t>(rgba.begin() + 4 * i, rgba.begin() + 4 * i + 4),
              (std::vector<uint8_t>{c.r, c.g, c.b, alpha[i]}))
        << "pixel " << i;
  }
  EXPECT_FALSE(EncodePngWithAlpha(pixels, std::vector<uint8_t>(3), width, height)) << "an opacity for every pixel";
}

// The directory is missing, so the file cannot be created, and the caller must learn it from the
// return value.
TEST(CanvasPng, ReportsAFileThatCannotBeWritten) {
  std::vector<uint8_t> frame(ScreenWidth * ScreenHeight);
  EXPECT_FALSE(WritePng("/nonexistent-dir/frame.png", frame.data()));
}

}  // namespace
}  // namespace zv::gfx

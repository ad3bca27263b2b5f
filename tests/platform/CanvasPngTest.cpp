// The PNG picture of a frame: the standard 16 colours, pixel for pixel, and a clear failure.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/PngWriter.h"

namespace zv::gfx {
namespace {

TEST(CanvasPng, WritesTheFrameInTheStandardPalette) {
  std::vector<uint8_t> frame(ScreenWidth * ScreenHeight);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>((i / 7) % 16);
  const auto path = std::filesystem::temp_directory_path() / ("canvas-png-" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(WritePng(path.string(), frame.data()));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.string().c_str()));
  EXPECT_EQ(image.width, static_cast<unsigned>(ScreenWidth));
  EXPECT_EQ(image.height, static_cast<unsigned>(ScreenHeight));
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

TEST(CanvasPng, ReportsAFileThatCannotBeWritten) {
  std::vector<uint8_t> frame(ScreenWidth * ScreenHeight);
  EXPECT_FALSE(WritePng("/nonexistent-dir/frame.png", frame.data()));
}

}  // namespace
}  // namespace zv::gfx

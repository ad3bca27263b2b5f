// zvmap render: the picture is the window's map area pixel for pixel, scaled by whole
// factors, with the two check boxes' choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/Platform.h"
#include "platform/graphics/ScriptedBackend.h"
#include "tests/common/TempDir.h"
#include "tests/zvmap/ZvmapRun.h"
#include "zenovar/App.h"
#include "mapview/MapView.h"
#include "zenovar/MapRedraw.h"
#include "zenovar/Startup.h"
#include "zvmap/MapPicture.h"
#include "zvmap/MapSource.h"

namespace zv::test {
namespace {

using zvmap::MapAreaPixels;

// The window after start-up on a game directory, with its map drawn.
struct Window {
  gfx::ScriptedBackend backend;
  gfx::Platform platform{backend};
  App app{platform};

  explicit Window(const std::string& gameDir) {
    app.GameDir = gameDir;
    PrepareSession(app);
  }

  std::vector<uint8_t> MapArea() {
    std::vector<uint8_t> area;
    for (int y = 0; y < MapAreaPixels; ++y)
      for (int x = 0; x < MapAreaPixels; ++x) area.push_back(app.canvas().GetPixel(x, y));
    return area;
  }
};

TEST(Render, TheStandardMapIsTheWindowsMapAreaPixelForPixel) {
  TempDir empty;  // no map there: the window shows the standard map
  Window window(empty.prefix());
  DrawMap(window.app);
  auto standard = zvmap::LoadMapSource("standard");
  ASSERT_TRUE(standard);
  EXPECT_EQ(zvmap::DrawMapArea(standard.value().map, MapViewFlags{}, 1), window.MapArea());
}

TEST(Render, EveryChoiceOfTheCheckBoxesOnAMapWithWormholes) {
  TempDir game;
  ASSERT_EQ(Zvmap({"convert", std::string(ZV_SOURCE_DIR) + "/scripts/demo/DEMO.ZVR", game.path().string()}).code, 0);
  Window window(game.prefix());
  ASSERT_GT(window.app.map.Header.WormholeCount, 0);
  for (bool lines : {false, true}) {
    for (bool wormholes : {false, true}) {
      window.app.ShowLines = lines;
      window.app.ShowWormholes = wormholes;
      DrawMap(window.app);
      EXPECT_EQ(zvmap::DrawMapArea(window.app.map, MapViewFlags{lines, wormholes}, 1), window.MapArea())
          << "lines " << lines << ", wormholes " << wormholes;
    }
  }
}

TEST(Render, AWholeScaleRepeatsEveryPixel) {
  auto standard = zvmap::LoadMapSource("standard");
  ASSERT_TRUE(standard);
  const auto one = zvmap::DrawMapArea(standard.value().map, MapViewFlags{}, 1);
  const auto three = zvmap::DrawMapArea(standard.value().map, MapViewFlags{}, 3);
  const int side = 3 * MapAreaPixels;
  ASSERT_EQ(three.size(), static_cast<std::size_t>(side) * side);
  bool same = true;
  for (int y = 0; y < side && same; ++y)
    for (int x = 0; x < side && same; ++x) same = three[y * side + x] == one[(y / 3) * MapAreaPixels + x / 3];
  EXPECT_TRUE(same);
}

// Width and height from the PNG's IHDR chunk.
std::pair<uint32_t, uint32_t> PngSize(const std::string& png) {
  auto word = [&](std::size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  return {word(16), word(20)};
}

TEST(Render, WritesAPngOf480TimesTheScale) {
  TempDir dir;
  const std::string out = (dir.path() / "pictures" / "map.png").string();
  const ZvmapRun run = Zvmap({"render", "standard", "-o", out, "--scale", "2", "--lines"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string png = dir.Read("pictures/map.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(PngSize(png), std::make_pair(960u, 960u));

  for (const char* scale : {"0", "9", "two"}) {
    const ZvmapRun bad = Zvmap({"render", "standard", "-o", (dir.path() / "bad.png").string(), "--scale", scale});
    EXPECT_EQ(bad.code, 2) << scale;
    EXPECT_EQ(bad.err.rfind("zvmap: render: --scale: ", 0), 0u) << bad.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "bad.png"));
}

}  // namespace
}  // namespace zv::test

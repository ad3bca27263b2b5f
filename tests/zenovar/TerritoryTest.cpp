// The territory picture pixel by pixel where it matters (ties, planets, rings), and F4 in the
// menu: the view is drawn, and after a key or a click the screen is as it was; the other
// function keys still do nothing.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "platform/graphics/Palette.h"
#include "tests/zenovar/ScreenFixture.h"
#include "mapview/MapView.h"
#include "zenovar/MapRedraw.h"
#include "zenovar/Menu.h"
#include "zenovar/SidePanel.h"
#include "common/StandardMap.h"
#include "mapview/TerritoryPicture.h"
#include "zenovar/TerritoryView.h"

namespace zv::test {
namespace {

// MapSize 958 gives origin 1521 and exactly 2 map units a pixel: pixel p shows 1521 + 2p
// across and 2479 - 2p up. Races 1 and 2 sit 400 apart on the row of pixel y 239; the other
// nine far below.
MapData TwoRaceMap() {
  MapData map;
  InitMapHeader(map.Header);
  map.Header.MapSize = 958;
  map.Planets[1] = {1721, 2001, 0};  // pixel (100, 239)
  map.Planets[2] = {2121, 2001, 0};  // pixel (300, 239)
  for (int r = 3; r <= RaceCount; ++r) map.Planets[r] = {static_cast<uint16_t>(1600 + 100 * (r - 3)), 1531, 0};
  map.Planets[12] = {1921, 2101, 0};  // as near to 1 as to 2: pixel (200, 189)
  map.Planets[13] = {1741, 2041, 0};  // race 1's: pixel (110, 219)
  map.Header.PlanetCount = 13;
  return map;
}

TEST(TerritoryPicture, ShadesByNearestHomeworldWithTiesBlack) {
  const MapData map = TwoRaceMap();
  gfx::Canvas canvas;
  canvas.SetFillColor(gfx::LightGrey);
  canvas.Bar(0, 0, 639, 479);
  DrawTerritory(canvas, map);
  struct Case { int x, y; uint8_t colour; const char* why; };
  const std::vector<Case> cases = {
      {199, 239, gfx::Dim(3), "just nearer to race 1"},
      {200, 239, gfx::Black, "exactly between races 1 and 2"},
      {201, 239, gfx::Dim(4), "just nearer to race 2"},
      {200, 150, gfx::Black, "the border goes straight up"},
      {0, 0, gfx::Dim(3), "the corner pixels belong to the map area"},
      {479, 0, gfx::Dim(4), ""},
      {40, 479, gfx::Dim(5), "race 3 below"},
      {200, 189, gfx::White, "a planet shared by races 1 and 2"},
      {110, 219, 3, "a planet of race 1"},
      {100, 239, 3, "race 1's homeworld"},
      {102, 239, 3, "its ring"},
      {302, 239, 4, "race 2's ring"},
      {101, 239, gfx::Dim(3), "inside the ring"},
      {480, 239, gfx::LightGrey, "nothing right of the map area"},
  };
  for (const Case& c : cases) EXPECT_EQ(canvas.GetPixel(c.x, c.y), c.colour) << c.x << "," << c.y << " " << c.why;
}

TEST(TerritoryPicture, AMapWithoutHomeworldsOnItIsBlackWithYellowPlanets) {
  MapData map = TwoRaceMap();
  for (int r = 1; r <= RaceCount; ++r) map.Header.Homeworld[r] = 14;  // above N
  gfx::Canvas canvas;
  DrawTerritory(canvas, map);
  EXPECT_EQ(canvas.GetPixel(199, 239), gfx::Black);
  EXPECT_EQ(canvas.GetPixel(110, 219), gfx::Yellow);
}

// Keeps the canvas as it is each time the program blocks for input: what a person sees when
// they react.
class CanvasAtWaits : public gfx::ScriptedBackend {
 public:
  bool NextEvent(gfx::InputEvent& event, int timeoutMs) override {
    if (timeoutMs != 0 && canvas) seen.push_back(canvas->Pixels());
    return ScriptedBackend::NextEvent(event, timeoutMs);
  }
  const gfx::Canvas* canvas = nullptr;
  std::vector<std::array<uint8_t, gfx::ScreenWidth * gfx::ScreenHeight>> seen;
};

class F4Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.MouseReset();
    platform.canvas().ClearScreen();
    InitMapHeader(app.map.Header);
    LoadStandardMap(app.map);
    DrawSidePanel(app);
    DrawMap(app);
    platform.ShowPointer();
    script.canvas = &platform.canvas();
  }
  MenuAction Pass() {
    while (!script.Empty()) platform.WaitForInput();
    return MenuPass(app);
  }
  CanvasAtWaits script;
  gfx::Platform platform{script};
  App app{platform};
};

TEST_F(F4Test, ShowsTheTerritoryUntilAKeyOrAClickThenTheScreenAsBefore) {
  struct Ending { const char* name; std::function<void(gfx::ScriptedBackend&)> add; };
  const std::vector<Ending> endings = {
      {"a key", [](gfx::ScriptedBackend& s) { s.Key('x'); }},
      {"an extended key", [](gfx::ScriptedBackend& s) { s.ExtendedKey(0x48); }},
      {"a left click", [](gfx::ScriptedBackend& s) { s.Click(560, 280); }},
      {"a right click", [](gfx::ScriptedBackend& s) { s.Click(100, 100, 1); }},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    const auto before = platform.canvas().Pixels();
    script.ExtendedKey(ScanF4);
    ASSERT_EQ(Pass(), MenuAction::TerritoryView);
    script.seen.clear();
    e.add(script);
    RunMenuAction(app, MenuAction::TerritoryView);
    EXPECT_TRUE(script.Empty());
    EXPECT_FALSE(platform.KeyPressed());
    EXPECT_EQ(platform.canvas().Pixels(), before);

    // The screen at every wait of the view: the picture, the table in the upper left corner
    // (the standard map has fewest planets there), the panel untouched.
    ASSERT_FALSE(script.seen.empty());
    gfx::Canvas reference;
    DrawTerritory(reference, app.map);
    for (const auto& shown : script.seen) {
      auto at = [&](int x, int y) { return shown[static_cast<size_t>(y) * gfx::ScreenWidth + x]; };
      EXPECT_EQ(at(300, 400), reference.GetPixel(300, 400));
      EXPECT_GE(at(300, 400), 16) << "a dim colour";
      int raceLinePixels = 0;  // race 1's number and values in cyan on the first line of the table
      for (int x = 4; x < 476; ++x)
        for (int y = 14; y < 22; ++y) raceLinePixels += at(x, y) == gfx::Cyan ? 1 : 0;
      EXPECT_GT(raceLinePixels, 80);
      for (int y = 0; y < 480; ++y)
        for (int x = 480; x < 640; x += 7) ASSERT_EQ(at(x, y), before[static_cast<size_t>(y) * gfx::ScreenWidth + x]);
    }
  }
}

TEST_F(F4Test, OtherFunctionKeysStillDoNothing) {
  const auto before = platform.canvas().Pixels();
  const MapData map = app.map;
  for (uint8_t scan : {0x3B, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x85, 0x86}) {  // F1, F5 to F12
    script.ExtendedKey(scan);
    EXPECT_EQ(Pass(), MenuAction::None) << int{scan};
    EXPECT_FALSE(platform.KeyPressed());
  }
  EXPECT_EQ(platform.canvas().Pixels(), before);
  EXPECT_EQ(app.map, map);
}

}  // namespace
}  // namespace zv::test

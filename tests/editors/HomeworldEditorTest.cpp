// "Homeworlds manual" driven by scripted clicks: where the homeworld planets land, what the
// side panel shows while a race waits, and which input the placement leaves alone.
#include <gtest/gtest.h>

#include <array>

#include "EditorTestSupport.h"
#include "zenovar/Editors.h"
#include "common/StandardMap.h"

namespace zv {
namespace {

using test::ScriptedApp;

struct Click {
  int px, py;          // where the system pointer is when the button goes down
  uint16_t x, y;       // the homeworld's map position that follows, MapSize 2000
};

// Race r is placed by clicks[r - 1]. x 600 lies over the side panel and is held at 479.
constexpr std::array<Click, RaceCount> Clicks{{
    {0, 0, 1000, 3000},
    {479, 479, 3000, 1000},
    {240, 240, 2002, 1998},
    {600, 100, 3000, 2582},
    {10, 470, 1042, 1038},
    {470, 10, 2962, 2958},
    {100, 200, 1418, 2165},
    {200, 300, 1835, 1747},
    {300, 50, 2253, 2791},
    {50, 400, 1209, 1330},
    {123, 321, 1514, 1660},
}};

TEST(HomeworldEditor, EachClickMovesTheRacesHomeworldPlanetToThatPoint) {
  ScriptedApp s;
  test::UseElevenPlanetMap(s.app.map);
  // Homeworld planets in another order than the races, so the ids are what is followed.
  for (int r = 1; r <= RaceCount; ++r) s.app.map.Header.Homeworld[r] = static_cast<uint16_t>(12 - r);
  const MapHeader headerBefore = s.app.map.Header;
  for (const Click& c : Clicks) s.backend.Click(c.px, c.py);

  PlaceHomeworldsManually(s.app);

  EXPECT_EQ(s.app.map.Header, headerBefore);
  for (int r = 1; r <= RaceCount; ++r) {
    const PlanetRec& planet = s.app.map.Planets[s.app.map.Header.Homeworld[r]];
    EXPECT_EQ(planet.X, Clicks[r - 1].x) << "race " << r;
    EXPECT_EQ(planet.Y, Clicks[r - 1].y) << "race " << r;
  }
  EXPECT_TRUE(s.backend.Empty());

  // The pointer may enter the side panel again.
  s.backend.MoveTo(600, 100);
  s.platform.WaitForInput();
  EXPECT_EQ(s.platform.PointerX(), 600);
}

TEST(HomeworldEditor, TheWaitingRaceIsFramedAndThePlacedOnesAreDrawnAndUnframed) {
  ScriptedApp s;
  test::UseElevenPlanetMap(s.app.map);
  s.backend.Click(100, 200).Click(200, 300).Click(300, 100);

  // The script runs out while race 4 waits for its click.
  EXPECT_THROW(PlaceHomeworldsManually(s.app), gfx::ScriptExhausted);

  const gfx::Canvas& canvas = s.app.canvas();
  for (int x : {482, 560, 639}) {
    EXPECT_EQ(canvas.GetPixel(x, 70), gfx::White) << x;  // top of race 4's frame
    EXPECT_EQ(canvas.GetPixel(x, 80), gfx::White) << x;  // its bottom
    EXPECT_EQ(canvas.GetPixel(x, 60), gfx::Black) << x;  // race 3's frame is gone
    EXPECT_EQ(canvas.GetPixel(x, 40), gfx::Black) << x;
  }
  EXPECT_EQ(canvas.GetPixel(482, 65), gfx::Black);
  EXPECT_EQ(canvas.GetPixel(482, 75), gfx::White);
  // Race 3's ring, in its colour, where it was clicked.
  EXPECT_EQ(canvas.GetPixel(302, 100), 3 + 2);
  EXPECT_EQ(canvas.GetPixel(300, 98), 3 + 2);
}

TEST(HomeworldEditor, KeysAndRightPressesAreLeftForOthers) {
  ScriptedApp s;
  LoadStandardMap(s.app.map);
  // Esc typed before the first click reaches the planet check, which breaks off.
  s.backend.Key(test::KeyEsc).Press(1);
  for (int r = 1; r <= RaceCount; ++r) {
    s.backend.Click(5, 5);
    if (r == 6) s.backend.Press(1);
  }

  EXPECT_EQ(PlaceHomeworldsManually(s.app), Outcome::UserBreak);

  EXPECT_EQ(s.platform.RightPresses(), 2);
}

}  // namespace
}  // namespace zv

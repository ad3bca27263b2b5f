// The map view: the transform, planets and homeworld rings, the dashed grid, the counters,
// the homeworld lines, the wormhole styles and the ticks; and maps it was not made for.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/zenovar/ScreenFixture.h"
#include "mapview/MapView.h"
#include "zenovar/MapRedraw.h"
#include "common/StandardMap.h"

namespace zv::test {
namespace {

TEST(MapTransformTest, MapsTheSquareOntoThePixels) {
  struct Case { uint16_t size; int32_t x, y, px, py; };
  const std::vector<Case> cases = {
      {2000, 1337, 2352, 81, 155},  // planet 1 of the standard map
      {2000, 1000, 3000, 0, 0},     {2000, 3000, 1000, 479, 479},
      {4000, 0, 0, 0, 479},         {4000, 2000, 2000, 240, 240},
      {1500, 2000, 2000, 240, 240},
  };
  for (const Case& c : cases) {
    const MapTransform t(c.size);
    EXPECT_EQ(t.ScreenX(c.x), c.px) << c.size;
    EXPECT_EQ(t.ScreenY(c.y), c.py) << c.size;
  }
  const MapTransform t(2000);
  EXPECT_EQ(t.Origin, 1000);
  EXPECT_NEAR(t.Scale, 0.2395, 1e-9);
  // Back from pixels the way the editors convert a pointer position.
  EXPECT_EQ(t.MapX(81), 1338);
  EXPECT_EQ(t.MapY(155), 2353);
  EXPECT_EQ(t.MapX(0), 1000);
  EXPECT_EQ(t.MapY(479), 1000);
}

class MapViewTest : public ScreenTest {
 protected:
  void SetUp() override { InitMapHeader(app.map.Header); }

  void EmptyMap(uint16_t size) {
    app.map.Header.PlanetCount = 0;
    app.map.Header.MapSize = size;
    app.map.Header.WormholeCount = 0;
    for (int r = 1; r <= RaceCount; ++r) app.map.Planets[r] = {2000, 2000, 0};
  }

  // Columns 1..478 whose pixels on row y are mostly blue: where vertical grid lines run.
  std::vector<int> GridColumns() {
    std::vector<int> columns;
    for (int x = 0; x <= 479; ++x)
      if (Count(gfx::Blue, x, 1, x, 478) > 200) columns.push_back(x);
    return columns;
  }
  std::vector<int> GridRows() {
    std::vector<int> rows;
    for (int y = 0; y <= 479; ++y)
      if (Count(gfx::Blue, 1, y, 478, y) > 200) rows.push_back(y);
    return rows;
  }

  // The longest run of green pixels on a row between two columns.
  int LongestGreenRun(int y, int x1, int x2) {
    int best = 0, run = 0;
    for (int x = x1; x <= x2; ++x) {
      run = At(x, y) == gfx::Green ? run + 1 : 0;
      best = std::max(best, run);
    }
    return best;
  }

  WormholeRec& AddWormhole(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, double instability, int16_t mass) {
    WormholeRec& w = app.map.Wormholes[++app.map.Header.WormholeCount];
    w = {x1, y1, x2, y2, SixByteReal::FromDouble(instability), mass};
    return w;
  }
};

TEST_F(MapViewTest, StandardMapPlanetOneAndTheGrid) {
  LoadStandardMap(app.map);
  DrawMap(app);
  EXPECT_EQ(At(81, 155), gfx::Yellow);
  EXPECT_EQ(At(83, 155), gfx::Cyan);  // race 1's ring, radius 2
  EXPECT_EQ(At(79, 155), gfx::Cyan);
  EXPECT_EQ(Count(gfx::Yellow, 0, 0, 479, 479) > 400, true);
  EXPECT_EQ(GridColumns(), (std::vector<int>{0, 240, 479}));
  EXPECT_EQ(GridRows(), (std::vector<int>{0, 240, 479}));
  // Dashed: five of every eight pixels.
  EXPECT_NEAR(Count(gfx::Blue, 240, 1, 240, 478), 478 * 5 / 8, 20);
  EXPECT_TRUE(ShowsText(484, 16, "Planets: 500", gfx::White, 484, 16, 639, 23));
  EXPECT_TRUE(ShowsText(484, 26, "Size:    2000x2000", gfx::White, 484, 24, 639, 36));
}

TEST_F(MapViewTest, GridLinesAreTheMultiplesOfAThousand) {
  struct Case { uint16_t size; std::vector<int> lines; };
  const std::vector<Case> cases = {
      {4000, {0, 120, 240, 359, 479}},
      {1500, {0, 240, 479}},  // 0 and 479 are the frame; the grid line is the one at 2000
      {2000, {0, 240, 479}},
  };
  for (const Case& c : cases) {
    EmptyMap(c.size);
    DrawMap(app);
    EXPECT_EQ(GridColumns(), c.lines) << c.size;
    EXPECT_EQ(GridRows(), c.lines) << c.size;
  }
}

TEST_F(MapViewTest, FrameIsBlueAndTheInsideCleared) {
  canvas().SetFillColor(gfx::Red);
  canvas().Bar(0, 0, 639, 479);
  EmptyMap(1500);
  DrawMap(app);
  EXPECT_EQ(Count(gfx::Blue, 0, 0, 479, 0), 480);
  EXPECT_EQ(Count(gfx::Blue, 0, 479, 479, 479), 480);
  EXPECT_EQ(Count(gfx::Blue, 0, 0, 0, 479), 480);
  EXPECT_EQ(Count(gfx::Blue, 479, 0, 479, 479), 480);
  EXPECT_EQ(Count(gfx::Red, 0, 0, 479, 479), 0);
  // Only the counters and the ticks of the panel are touched.
  EXPECT_EQ(At(600, 100), gfx::Red);
  EXPECT_EQ(At(484, 15), gfx::Red);
  EXPECT_EQ(At(484, 37), gfx::Red);
}

TEST_F(MapViewTest, PlanetAtZeroIsSeenOnlyOnTheFullMap) {
  EmptyMap(4000);
  app.map.Header.PlanetCount = 12;
  app.map.Planets[12] = {0, 0, 0};
  DrawMap(app);
  EXPECT_EQ(At(0, 479), gfx::Yellow);
  EmptyMap(3000);
  app.map.Header.PlanetCount = 12;
  DrawMap(app);
  EXPECT_EQ(Count(gfx::Yellow, 0, 0, 639, 479), 1);  // only the homeworlds' common planet
}

TEST_F(MapViewTest, WormholeLineStyleFollowsInstability) {
  struct Case { double instability; int longestRun; };
  // Solid runs the whole way; dashed is 5 on, 3 off; dotted 2 on, 2 off.
  const std::vector<Case> cases = {{0.0, 376}, {19.9, 376}, {20.0, 5}, {39.9, 5}, {40.0, 2}, {100.0, 2}};
  for (const Case& c : cases) {
    EmptyMap(2000);
    AddWormhole(1200, 2500, 2800, 2500, c.instability, 1000);  // row 120, x 48 to 431
    DrawMap(app);
    EXPECT_EQ(LongestGreenRun(120, 52, 427), c.longestRun) << c.instability;
  }
}

TEST_F(MapViewTest, EndCircleOnlyForPositiveMass) {
  struct Case { int16_t mass; bool endCircle; };
  for (const Case& c : std::vector<Case>{{1000, true}, {1, true}, {0, false}, {-1234, false}}) {
    EmptyMap(2000);
    AddWormhole(1200, 2500, 2800, 2500, 0.0, c.mass);
    DrawMap(app);
    EXPECT_EQ(At(48, 118), gfx::Green) << c.mass;  // top of the start circle
    EXPECT_EQ(At(431, 118) == gfx::Green, c.endCircle) << c.mass;
  }
}

TEST_F(MapViewTest, WormholesSwitchOnlyTheDrawing) {
  EmptyMap(2000);
  AddWormhole(1200, 2500, 2800, 2500, 0.0, 1000);
  const MapData before = app.map;
  app.ShowWormholes = false;
  DrawMap(app);
  EXPECT_EQ(Count(gfx::Green, 0, 0, 479, 479), 0);
  EXPECT_EQ(At(489, 170), gfx::Blue);  // centre of the "wormholes" tick
  EXPECT_EQ(Count(gfx::White, 485, 166, 493, 174), 0);
  app.ShowWormholes = true;
  DrawMap(app);
  EXPECT_GT(Count(gfx::Green, 0, 0, 479, 479), 370);
  EXPECT_EQ(At(489, 170), gfx::White);
  EXPECT_EQ(At(486, 167), gfx::White);
  EXPECT_EQ(At(492, 167), gfx::White);
  EXPECT_TRUE(app.map == before);
}

TEST_F(MapViewTest, TicksAreThreePixelCrosses) {
  EmptyMap(2000);
  app.ShowLines = true;
  app.ShowWormholes = true;
  DrawMap(app);
  const int lines = Count(gfx::White, 485, 153, 493, 161);
  EXPECT_GE(lines, 25);  // two 7-pixel diagonals, three pixels thick, overlapping in the middle
  EXPECT_EQ(At(489, 157), gfx::White);
  EXPECT_EQ(At(486, 154), gfx::White);
  EXPECT_EQ(At(492, 154), gfx::White);
  EXPECT_EQ(Count(gfx::White, 485, 166, 493, 174), lines);
  app.ShowLines = false;
  DrawMap(app);
  EXPECT_EQ(Count(gfx::White, 485, 153, 493, 161), 0);
  EXPECT_EQ(Count(gfx::Blue, 485, 153, 493, 161), lines);
}

TEST_F(MapViewTest, HomeworldLinesRunFromTheRaceNames) {
  LoadStandardMap(app.map);
  app.ShowLines = false;
  DrawMap(app);
  const int ringsOnly = Count(gfx::Cyan, 0, 0, 479, 479);
  app.ShowLines = true;
  DrawMap(app);
  // Race 1's line, dashed cyan from (479, 46) to planet 1 at (81, 155).
  const int withLine = Count(gfx::Cyan, 0, 0, 479, 479);
  EXPECT_GT(withLine - ringsOnly, 200);
  EXPECT_EQ(Count(gfx::Cyan, 470, 30, 479, 44), 0);
  EXPECT_GT(Count(gfx::Cyan, 440, 44, 479, 58), 15);
}

TEST_F(MapViewTest, MapsItWasNotMadeForDrawWithoutFailing) {
  for (uint16_t size : {uint16_t{0}, uint16_t{1}, uint16_t{4002}, uint16_t{65535}}) {
    app.map.Header.MapSize = size;
    app.map.Header.PlanetCount = 500;
    for (int n = 1; n <= MaxPlanets; ++n) app.map.Planets[n] = {uint16_t(n * 131), 65535, 0};
    app.map.Header.Homeworld[1] = 0;
    app.map.Header.Homeworld[2] = 501;
    app.map.Header.Homeworld[3] = 65535;
    app.map.Header.WormholeCount = 50;
    for (int n = 1; n <= MaxWormholes; ++n)
      app.map.Wormholes[n] = {65535, 0, 0, 65535, SixByteReal::FromDouble(1e30), 32767};
    app.ShowLines = true;
    app.ShowWormholes = true;
    DrawMap(app);
    // Lines far outside the square may cross the panel; without them the counters read right.
    app.ShowLines = false;
    app.ShowWormholes = false;
    DrawMap(app);
    EXPECT_TRUE(ShowsText(484, 16, "Planets: 500", gfx::White, 484, 16, 639, 23)) << size;
    EXPECT_EQ(At(0, 0), gfx::Blue);
  }
}

}  // namespace
}  // namespace zv::test

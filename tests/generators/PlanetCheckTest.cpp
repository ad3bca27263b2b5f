// The planet check on maps built for each case: spare slots, spread, fine steps, the
// duplicate pass and its ending, the central planet, and maps the layouts never make.
#include "tests/generators/GeneratorRig.h"

#include <algorithm>

#include "generators/Generators.h"

namespace zv::test {
namespace {

// Planets 1 to N on distinct positions inside the square of 2000 around the centre, with the
// slots above N holding what puts both sums exactly on target (less the shortfalls asked).
MapData BalancedMap(int n, int32_t shortfallX = 0, int32_t shortfallY = 0) {
  MapData map;
  map.Header.PlanetCount = static_cast<uint16_t>(n);
  map.Header.MapSize = 2000;
  for (int i = 1; i <= n; ++i) {
    map.Planets[i].X = static_cast<uint16_t>(1100 + (i * 37) % 1800);
    map.Planets[i].Y = static_cast<uint16_t>(1100 + (i * 53) % 1700 + i % 7);
  }
  auto fill = [&](uint16_t PlanetRec::*axis, int64_t rest) {
    for (int slot = n + 1; slot <= MaxPlanets - 3; ++slot) {
      const int64_t v = std::min<int64_t>(rest, 9000);
      map.Planets[slot].*axis = static_cast<uint16_t>(v);
      rest -= v;
    }
    EXPECT_EQ(rest, 0);
  };
  fill(&PlanetRec::X, TargetSumX() - shortfallX - Sum(map, &PlanetRec::X));
  fill(&PlanetRec::Y, TargetSumY() - shortfallY - Sum(map, &PlanetRec::Y));
  return map;
}

// Puts both sums back on target through the first spare slot, so only the duplicate pass acts.
void RebalanceWithSlot101(MapData& map) {
  map.Planets[101].X = static_cast<uint16_t>(map.Planets[101].X + TargetSumX() - Sum(map, &PlanetRec::X));
  map.Planets[101].Y = static_cast<uint16_t>(map.Planets[101].Y + TargetSumY() - Sum(map, &PlanetRec::Y));
  ASSERT_EQ(Sum(map, &PlanetRec::X), TargetSumX());
  ASSERT_EQ(Sum(map, &PlanetRec::Y), TargetSumY());
}

struct Checked {
  MapData Map;
  bool UserBreak;
};

Checked Check(const MapData& map) {
  Rig rig;
  rig.map = map;
  const Outcome outcome = CheckPlanets(rig.gen);
  return {rig.map, outcome == Outcome::UserBreak};
}

void ExpectBalancedAndSeparate(const MapData& map) {
  EXPECT_EQ(Sum(map, &PlanetRec::X), TargetSumX());
  EXPECT_EQ(Sum(map, &PlanetRec::Y), TargetSumY());
  std::set<std::pair<int, int>> seen;
  for (int i = 1; i <= map.Header.PlanetCount; ++i)
    EXPECT_TRUE(seen.insert(Position(map, i)).second) << "planet " << i << " doubles";
}

TEST(CheckPlanets, SpareSlotsTakeTheShortfallFromTheTop) {
  const MapData map = BalancedMap(100, 25000, 0);
  const Checked c = Check(map);
  EXPECT_EQ(c.Map.Planets[500].X, 10000);
  EXPECT_EQ(c.Map.Planets[499].X, 10000);
  EXPECT_EQ(c.Map.Planets[498].X, 5000);
  for (int i = 1; i <= 497; ++i) EXPECT_EQ(c.Map.Planets[i], map.Planets[i]) << "planet " << i;
  ExpectBalancedAndSeparate(c.Map);
}

TEST(CheckPlanets, ASpareSlotAtZeroCannotTakeUpAnExcess) {
  MapData map = BalancedMap(100);
  map.Planets[50].X = 2999;
  ASSERT_GT(Sum(map, &PlanetRec::X), TargetSumX());
  const Checked c = Check(map);
  for (int slot = 498; slot <= 500; ++slot) EXPECT_EQ(c.Map.Planets[slot].X, 0);
  ExpectBalancedAndSeparate(c.Map);
}

TEST(CheckPlanets, AnAxisOnTargetIsStillPulledIntoTheSquare) {
  MapData map = BalancedMap(100);
  map.Planets[101].Y = static_cast<uint16_t>(map.Planets[101].Y - (3500 - map.Planets[1].Y));
  map.Planets[1].Y = 3500;
  ASSERT_EQ(Sum(map, &PlanetRec::Y), TargetSumY());
  const Checked c = Check(map);
  // Clamped to the edge, where the fine steps leave it; the others make up the difference.
  EXPECT_EQ(c.Map.Planets[1].Y, 3000);
  ExpectBalancedAndSeparate(c.Map);
}

TEST(CheckPlanets, ADuplicateMovesFiveTowardsTheCentreLineAndTheCentralPlanetPaysForIt) {
  struct Case {
    std::pair<int, int> Shared;
    int MovedTo;
  };
  for (const Case& k : {Case{{1990, 2500}, 1995}, Case{{2000, 2500}, 1995}, Case{{2600, 1400}, 2595}}) {
    MapData map = BalancedMap(100);
    map.Planets[30] = {2000, 2000, 0};  // the central planet
    map.Planets[40].X = map.Planets[60].X = static_cast<uint16_t>(k.Shared.first);
    map.Planets[40].Y = map.Planets[60].Y = static_cast<uint16_t>(k.Shared.second);
    RebalanceWithSlot101(map);
    const Checked c = Check(map);
    EXPECT_EQ(Position(c.Map, 40), k.Shared);
    EXPECT_EQ(Position(c.Map, 60), std::make_pair(k.MovedTo, k.Shared.second));
    EXPECT_EQ(c.Map.Planets[30].X, 2000 - (k.MovedTo - k.Shared.first));
    for (int i = 1; i <= MaxPlanets; ++i) {
      if (i != 60 && i != 30) {
        EXPECT_EQ(c.Map.Planets[i], map.Planets[i]) << i;
      }
    }
    ExpectBalancedAndSeparate(c.Map);
  }
}

// Planet 3 shares planet 2's place. Shifted 5 towards the centre line it becomes the central
// planet (planet 2 never was: planet 1 is as near on x), and its correction moves it straight
// back onto planet 2: the pass as written would repeat for ever.
TEST(CheckPlanets, ADuplicatePassThatWouldRepeatForEverEnds) {
  MapData map = BalancedMap(100);
  map.Planets[1] = {1997, 2005, 0};
  map.Planets[2] = {2003, 2001, 0};
  map.Planets[3] = {2003, 2001, 0};
  RebalanceWithSlot101(map);
  {
    Rig rig;
    rig.map = map;
    rig.map.Planets[3].X = 1998;
    EXPECT_EQ(FindCentralPlanet(rig.map), 3) << "the case needs planet 3 central once shifted";
  }
  const Checked c = Check(map);
  EXPECT_FALSE(c.UserBreak);
  ExpectBalancedAndSeparate(c.Map);
  int moved = 0;
  for (int i = 1; i <= MaxPlanets; ++i) {
    moved += c.Map.Planets[i] != map.Planets[i];
    EXPECT_LE(std::abs(c.Map.Planets[i].X - map.Planets[i].X), 5) << i;
    EXPECT_EQ(c.Map.Planets[i].Y, map.Planets[i].Y) << i;
  }
  EXPECT_LE(moved, 6) << "the duplicate moves, and a few planets a unit each to pay for it";
}

TEST(CheckPlanets, ManyCoincidingPlanetsAllEndApart) {
  MapData map = BalancedMap(300);
  for (int i = 1; i <= 300; i += 3) map.Planets[i] = {2001, 2001, 0};
  for (int i = 2; i <= 300; i += 3) map.Planets[i] = {1999, 1999, 0};
  const Checked c = Check(map);
  EXPECT_FALSE(c.UserBreak);
  ExpectBalancedAndSeparate(c.Map);
}

TEST(CheckPlanets, FindCentralPlanetNeedsStrictlyNearerOnBothAxes) {
  struct Case {
    std::vector<std::pair<int, int>> Planets;
    int Expected;
  };
  const std::vector<Case> cases = {
      {{{2100, 2100}, {2050, 2050}}, 2},
      {{{2050, 2050}, {2050, 2050}}, 1},  // a tie keeps the earlier one
      {{{2050, 2050}, {2010, 2060}}, 1},  // nearer on one axis only
      {{{2050, 2050}, {1960, 2040}}, 2},  // distances count both ways round the centre
      {{{4100, 2000}, {2500, 4300}, {0, 1000}}, 3},  // none within 2000 on both axes: nearest on its farther axis
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.map.Header.PlanetCount = static_cast<uint16_t>(c.Planets.size());
    for (size_t i = 0; i < c.Planets.size(); ++i)
      rig.map.Planets[i + 1] = {static_cast<uint16_t>(c.Planets[i].first), static_cast<uint16_t>(c.Planets[i].second), 0};
    EXPECT_EQ(FindCentralPlanet(rig.map), c.Expected);
  }
}

TEST(CheckPlanets, TheStandardMapIsOnBothTargets) {
  Rig rig;
  LoadStandardMap(rig.map);
  EXPECT_EQ(SumDeviationX(rig.map), 0);
  EXPECT_EQ(SumDeviationY(rig.map), 0);
  rig.map.Planets[500].X = static_cast<uint16_t>(rig.map.Planets[500].X + 7);
  rig.map.Planets[3].Y = static_cast<uint16_t>(rig.map.Planets[3].Y - 2);
  EXPECT_EQ(SumDeviationX(rig.map), 7);
  EXPECT_EQ(SumDeviationY(rig.map), -2);
}

TEST(CheckPlanets, NoPlanetsMeansNothingToDo) {
  MapData map = BalancedMap(100, 5000, 7000);
  map.Header.PlanetCount = 0;
  Rig rig;
  rig.map = map;
  EXPECT_EQ(CheckPlanets(rig.gen), Outcome::Finished);
  EXPECT_EQ(rig.map, map);
}

TEST(CheckPlanets, ASquareLargerThanTheGameMapIsCutAtTheCoordinateRange) {
  for (int size : {4001, 6000, 65535}) {
    SCOPED_TRACE(size);
    MapData map = BalancedMap(100);
    map.Header.MapSize = static_cast<uint16_t>(size);
    map.Planets[1].X = 65000;
    map.Planets[2].X = 0;
    const Checked c = Check(map);
    const int hi = std::min(2000 + size / 2, 65535);
    for (int i = 1; i <= 100; ++i) EXPECT_LE(c.Map.Planets[i].X, hi) << i;
    EXPECT_LE(c.Map.Planets[2].X, 100) << "a planet at the left edge stays there, it does not wrap";
    ExpectBalancedAndSeparate(c.Map);
  }
}

TEST(CheckPlanets, EscInTheFineStepsStopsTheCheckWhereItIs) {
  Rig rig;
  LoadStandardMap(rig.map);
  // An excess of 60 a planet for the spread and 250 left for the fine steps.
  for (int i = 1; i <= 500; ++i) rig.map.Planets[i].X = static_cast<uint16_t>(rig.map.Planets[i].X + 60 + (i % 2));
  rig.backend.Key(Esc);
  EXPECT_EQ(CheckPlanets(rig.gen), Outcome::UserBreak);
  EXPECT_EQ(Sum(rig.map, &PlanetRec::X), TargetSumX() + 249) << "one fine step, then the break";
  EXPECT_TRUE(rig.AllKeysUsed());
}

TEST(CheckPlanets, EscInTheFineStepsOfYStopsTheCheckBeforeTheDuplicatePass) {
  Rig rig;
  LoadStandardMap(rig.map);
  // X is on target and needs no fine step, so the Esc waits for the Y pass. Planet 2 shares
  // planet 1's place (planet 3 keeps both sums), which only the duplicate pass would mend.
  MapData& map = rig.map;
  map.Planets[3].X = static_cast<uint16_t>(map.Planets[3].X + map.Planets[2].X - map.Planets[1].X);
  map.Planets[3].Y = static_cast<uint16_t>(map.Planets[3].Y + map.Planets[2].Y - map.Planets[1].Y);
  map.Planets[2].X = map.Planets[1].X;
  map.Planets[2].Y = map.Planets[1].Y;
  ASSERT_EQ(Sum(map, &PlanetRec::X), TargetSumX());
  for (int i = 1; i <= 500; ++i) map.Planets[i].Y = static_cast<uint16_t>(map.Planets[i].Y + 60 + (i % 2));
  const MapData before = map;
  rig.backend.Key(Esc);
  EXPECT_EQ(CheckPlanets(rig.gen), Outcome::UserBreak);
  EXPECT_TRUE(rig.AllKeysUsed());
  EXPECT_EQ(Sum(map, &PlanetRec::X), TargetSumX());
  for (int i = 1; i <= 500; ++i) EXPECT_EQ(map.Planets[i].X, before.Planets[i].X) << i;
  // The spread holds planets near the top edge at 3000, which leaves 450 for the fine steps.
  EXPECT_EQ(Sum(map, &PlanetRec::Y), TargetSumY() + 449) << "one fine step, then the break";
  EXPECT_EQ(Position(map, 2), Position(map, 1)) << "no duplicate pass after the break";
}

TEST(CheckPlanets, FullMapsAreBalancedBySpreadAndFineStepsAlone) {
  Rig rig;
  LoadStandardMap(rig.map);
  const MapData standard = rig.map;
  for (int i = 1; i <= 500; ++i) rig.map.Planets[i].Y = static_cast<uint16_t>(rig.map.Planets[i].Y - 7 - (i % 3 == 0));
  CheckPlanets(rig.gen);
  ExpectBalancedAndSeparate(rig.map);
  for (int i = 1; i <= 500; ++i) EXPECT_EQ(rig.map.Planets[i].X, standard.Planets[i].X) << i;
}

}  // namespace
}  // namespace zv::test

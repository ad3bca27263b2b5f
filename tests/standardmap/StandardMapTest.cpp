// The built-in standard map: the properties its table must have, the balancing sums drawn
// from it, and what loading it does to the map record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "common/StandardMap.h"

namespace zv {
namespace {

// Checks the built-in planet table read-only through Planets(), then what LoadStandardMap makes of
// a map record already filled with other data. Rows are numbered from 1, so the loops run 1 to
// MaxPlanets and leave row 0 alone. The table tests pin positions, bounds, spacing, Extra marks
// and coordinate sums, so an edit to a single planet can break several of them. The load test
// builds its own record and uses the same table as the expected result.
const auto& Planets() { return StandardMapPlanets(); }

// Stays squared, so comparisons are exact integers. The 16-bit coordinates are widened before
// subtracting, so a difference may be negative. Within the table's bounds the result stays below 8
// million; differences near the full 16-bit range would not fit.
int32_t SquaredDistance(const PlanetRec& a, const PlanetRec& b) {
  const int32_t dx = a.X - b.X;
  const int32_t dy = a.Y - b.Y;
  return dx * dx + dy * dy;
}

TEST(StandardMapTable, HomeworldRowsAreTheFixedPositions) {
  // The first pair is filler that makes the index equal the planet number.
  const std::pair<uint16_t, uint16_t> homeworlds[RaceCount + 1] = {
      {0, 0},       {1337, 2352}, {2117, 1269}, {1847, 1882}, {2842, 1642}, {1580, 2627},
      {1277, 2832}, {1025, 1744}, {2071, 2515}, {2282, 1558}, {2376, 2859}, {1969, 2840}};
  for (int i = 1; i <= RaceCount; ++i) {
    EXPECT_EQ(Planets()[i].X, homeworlds[i].first) << "planet " << i;
    EXPECT_EQ(Planets()[i].Y, homeworlds[i].second) << "planet " << i;
  }
}

TEST(StandardMapTable, EveryBoundIsReachedAndNoPlanetLiesOutside) {
  // Each minimum starts at the type's largest value and each maximum at 0, so planet 1 replaces
  // all four.
  uint16_t minX = UINT16_MAX, maxX = 0, minY = UINT16_MAX, maxY = 0;
  for (int i = 1; i <= MaxPlanets; ++i) {
    minX = std::min(minX, Planets()[i].X);
    maxX = std::max(maxX, Planets()[i].X);
    minY = std::min(minY, Planets()[i].Y);
    maxY = std::max(maxY, Planets()[i].Y);
  }
  EXPECT_EQ(minX, 1003);
  EXPECT_EQ(maxX, 2996);
  EXPECT_EQ(minY, 1002);
  EXPECT_EQ(maxY, 2999);
}

TEST(StandardMapTable, AllPlanetsInUseOnDistinctPositions) {
  std::set<std::pair<uint16_t, uint16_t>> positions;
  for (int i = 1; i <= MaxPlanets; ++i) {
    // Checked apart from the set, which would accept a single planet at (0, 0) as one more
    // distinct position.
    EXPECT_FALSE(Planets()[i].X == 0 && Planets()[i].Y == 0) << "planet " << i;
    positions.insert({Planets()[i].X, Planets()[i].Y});
  }
  EXPECT_EQ(positions.size(), static_cast<size_t>(MaxPlanets));
}

TEST(StandardMapTable, ClosestPairIsTwoApartOnBothAxes) {
  int32_t closest = INT32_MAX;
  std::vector<std::pair<int, int>> closestPairs;
  for (int a = 1; a <= MaxPlanets; ++a) {
    // Starting at a + 1 visits each pair once and never measures a planet against itself, which
    // would give 0.
    for (int b = a + 1; b <= MaxPlanets; ++b) {
      const int32_t d = SquaredDistance(Planets()[a], Planets()[b]);
      // A strictly smaller distance drops the pairs collected so far; an equal one is added, so
      // the list ends with every pair at the minimum.
      if (d < closest) closestPairs.clear();
      if (d <= closest) {
        closest = d;
        closestPairs.push_back({a, b});
      }
    }
  }
  // 8 is 2 * 2 + 2 * 2.
  EXPECT_EQ(closest, 8);  // 2.83 units
  for (auto [a, b] : closestPairs) {
    EXPECT_EQ(std::abs(Planets()[a].X - Planets()[b].X), 2) << a << " and " << b;
    EXPECT_EQ(std::abs(Planets()[a].Y - Planets()[b].Y), 2) << a << " and " << b;
  }
}

TEST(StandardMapTable, ExtraMarksExactlyTheTwoGroupsAroundTheirPoints) {
  struct Group {
    uint16_t extra;
    int32_t x, y;
    std::vector<int> planets;
  };
  const Group groups[] = {
      {1, 1800, 1900, {3, 20, 21, 51, 120, 182, 217, 348, 371, 383}},
      {4, 2200, 1950, {101, 105, 134, 207, 231, 298, 340, 442, 462, 477}},
  };
  // Planets in neither group keep 0 here, so the last loop also catches a stray mark.
  std::vector<uint16_t> expected(MaxPlanets + 1, 0);
  for (const Group& group : groups) {
    const PlanetRec point{static_cast<uint16_t>(group.x), static_cast<uint16_t>(group.y), 0};
    for (int i : group.planets) {
      expected[i] = group.extra;
      // Within 80 units, compared squared: planet 3 at (1847, 1882) is 47 and 18 from (1800,
      // 1900), giving 2533 against 6400.
      EXPECT_LE(SquaredDistance(Planets()[i], point), 80 * 80) << "planet " << i;
    }
  }
  for (int i = 1; i <= MaxPlanets; ++i) EXPECT_EQ(Planets()[i].Extra, expected[i]) << "planet " << i;
}

TEST(StandardMapTable, TargetSumsAreTheSumsOfTheTable) {
  int32_t sumX = 0, sumY = 0;
  for (int i = 1; i <= MaxPlanets; ++i) {
    sumX += Planets()[i].X;
    sumY += Planets()[i].Y;
  }
  EXPECT_EQ(TargetSumX(), sumX);
  EXPECT_EQ(TargetSumY(), sumY);
}

// The figures themselves, summed once from the table outside the code: a change to the table
// or to how the sums are drawn from it shows here even when both change alike.
TEST(StandardMapTable, TargetSumsAreTheKnownFigures) {
  EXPECT_EQ(TargetSumX(), 1021817);
  EXPECT_EQ(TargetSumY(), 1000025);
}

// A record as a generator run with 30 wormholes leaves it, with a header that differs from
// the defaults everywhere, so every field that must stay shows it.
MapData GeneratedMapWithWormholes() {
  MapData map;
  InitMapHeader(map.Header);
  map.Header.Signature[7] = '!';
  map.Header.Version = 0x0203;
  map.Header.PlanetCount = 123;
  map.Header.MapSize = 777;
  map.Header.WormholeCount = 30;
  // 101 and up, so no race already has the homeworld number the load must set.
  for (int r = 1; r <= RaceCount; ++r) map.Header.Homeworld[r] = static_cast<uint16_t>(100 + r);
  for (int i = 1; i <= MaxPlanets; ++i) map.Planets[i] = {static_cast<uint16_t>(i), 5, 9};
  for (int w = 1; w <= 30; ++w) {
    map.Wormholes[w] = {static_cast<uint16_t>(w), 2, 3, 4, SixByteReal::FromDouble(29.9),
                        static_cast<int16_t>(-w)};
  }
  return map;
}

TEST(LoadStandardMap, ReplacesPlanetsAndCountsAndKeepsSignatureVersionAndWormholes) {
  MapData map = GeneratedMapWithWormholes();
  // Copied before the call, as the load changes the map in place.
  const MapData before = map;

  LoadStandardMap(map);

  for (int i = 1; i <= MaxPlanets; ++i) EXPECT_EQ(map.Planets[i], Planets()[i]) << "planet " << i;
  EXPECT_EQ(map.Planets[3].Extra, 1);  // the Extra words come along
  EXPECT_EQ(map.Planets[477].Extra, 4);
  EXPECT_EQ(map.Header.PlanetCount, 500);
  EXPECT_EQ(map.Header.MapSize, 2000);
  EXPECT_EQ(map.Header.WormholeCount, 0);
  for (int r = 1; r <= RaceCount; ++r) EXPECT_EQ(map.Header.Homeworld[r], r) << "race " << r;
  EXPECT_EQ(map.Header.Signature, before.Header.Signature);
  EXPECT_EQ(map.Header.Version, before.Header.Version);
  // The load only sets the count to 0; the 30 records filled above stay in the array unchanged.
  EXPECT_EQ(map.Wormholes, before.Wormholes);
}

}  // namespace
}  // namespace zv

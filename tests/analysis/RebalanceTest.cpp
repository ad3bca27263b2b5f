// The homeworld repair on generated maps of every layout: the score never falls, planets and
// wormholes stay byte for byte, each homeworld stays near its place and keeps every rule, and
// the same input gives the same output; and a hand-made map whose repair can be seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "analysis/Rebalance.h"
#include "generators/GeneratorCore.h"

namespace zv::fair {
namespace {

int64_t DistanceSquared(const PlanetRec& a, const PlanetRec& b) {
  const int64_t dx = a.X - b.X, dy = a.Y - b.Y;
  return dx * dx + dy * dy;
}

int64_t ClosestPair(const MapData& map) {
  int64_t closest = INT64_MAX;
  for (int r = 1; r <= RaceCount; ++r)
    for (int s = r + 1; s <= RaceCount; ++s)
      closest = std::min(closest, DistanceSquared(map.Planets[map.Header.Homeworld[r]], map.Planets[map.Header.Homeworld[s]]));
  return closest;
}

void ExpectSoundRepair(const MapData& in, const RebalanceOptions& o, const HomeworldRules& rules = {}) {
  const RebalanceResult out = Rebalance(in, o, rules);
  EXPECT_GE(out.after, out.before);
  EXPECT_EQ(out.before, ScoreMap(in, o.by, o.settings));
  EXPECT_EQ(out.after, ScoreMap(out.map, o.by, o.settings));
  EXPECT_LE(out.steps, o.budget);
  EXPECT_EQ(out.map.Planets, in.Planets);
  EXPECT_EQ(out.map.Wormholes, in.Wormholes);
  MapHeader header = out.map.Header;
  header.Homeworld = in.Header.Homeworld;
  EXPECT_EQ(header, in.Header);
  for (int r = 1; r <= RaceCount; ++r) {
    const PlanetRec& was = in.Planets[in.Header.Homeworld[r]];
    const PlanetRec& now = out.map.Planets[out.map.Header.Homeworld[r]];
    EXPECT_LE(DistanceSquared(was, now), int64_t{o.radius} * o.radius) << r;
    for (int s = r + 1; s <= RaceCount; ++s) EXPECT_NE(out.map.Header.Homeworld[r], out.map.Header.Homeworld[s]);
    if (rules.minBorderDistance && out.map.Header.Homeworld[r] != in.Header.Homeworld[r]) {
      const int64_t low = MapCenter - in.Header.MapSize / 2 + *rules.minBorderDistance;
      EXPECT_GE(now.X, low);
      EXPECT_GE(now.Y, low);
    }
  }
  EXPECT_GE(ClosestPair(out.map), ClosestPair(in));
  // The moves are what changed.
  std::size_t moved = 0;
  for (int r = 1; r <= RaceCount; ++r) moved += out.map.Header.Homeworld[r] != in.Header.Homeworld[r] ? 1 : 0;
  EXPECT_EQ(out.moves.size(), moved);
  // The same input, the same output.
  const RebalanceResult again = Rebalance(in, o, rules);
  EXPECT_EQ(again.map, out.map);
  EXPECT_EQ(again.moves, out.moves);
}

TEST(Rebalance, GeneratedMapsOfEveryLayoutAreRepairedSoundly) {
  int improved = 0, maps = 0;
  for (const LayoutInfo& layout : Layouts()) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(std::string(layout.Name) + " " + std::to_string(seed));
      MapData map;
      InitMapHeader(map.Header);
      if (!GenerateMap(layout, seed, {}, map).Ok()) continue;
      ExpectSoundRepair(map, RebalanceOptions{});
      improved += Rebalance(map, RebalanceOptions{}).Improved() ? 1 : 0;
      ++maps;
    }
  }
  EXPECT_GT(improved, maps / 2);  // the repair does something on most maps
}

TEST(Rebalance, TheRecipesRulesAndASmallBudgetAreKept) {
  MapData map;
  InitMapHeader(map.Header);
  const Answers answers{{"homeworlds", "random"}, {"min-border-distance", "150"}, {"min-homeworld-distance", "300"}};
  ASSERT_TRUE(GenerateMap(*FindLayout("oldstyle"), 42, answers, map).Ok());
  RebalanceOptions o;
  o.radius = 300;
  ExpectSoundRepair(map, o, {150, 300});
  o.budget = 5;
  EXPECT_EQ(Rebalance(map, o).steps, 5u);
  ExpectSoundRepair(map, o);
}

TEST(Rebalance, AHomeworldMovesToWherePlanetsAre) {
  // Eleven homeworlds 300 apart in a row, each with three planets 20 above; race 1's three
  // lie 100 to its left instead: its fair start is among them.
  MapData map;
  InitMapHeader(map.Header);
  map.Header.MapSize = 4000;
  int n = 0;
  for (int r = 1; r <= RaceCount; ++r) {
    const auto x = static_cast<uint16_t>(300 + 300 * r);
    map.Planets[++n] = {x, 2000, 0};
    map.Header.Homeworld[r] = static_cast<uint16_t>(n);
  }
  for (int r = 1; r <= RaceCount; ++r)
    for (int k = 0; k < 3; ++k)
      map.Planets[++n] = {static_cast<uint16_t>(300 + 300 * r + (r == 1 ? -100 : 0) + 10 * k), 2020, 0};
  map.Planets[++n] = {500, 2000, 0};  // 100 left of race 1's homeworld
  map.Header.PlanetCount = static_cast<uint16_t>(n);
  RebalanceOptions o;
  o.by = {{MeasureKind::Reach, 50}};
  const RebalanceResult out = Rebalance(map, o);
  EXPECT_EQ(out.before.Lowest(), (Ratio{0, 1}));
  EXPECT_EQ(out.after.Lowest(), (Ratio{1, 1}));
  ASSERT_EQ(out.moves.size(), 1u);
  EXPECT_EQ(out.moves[0].race, 1);
  EXPECT_EQ(out.moves[0].from, 1);
  // A map no move improves stays as it is.
  const RebalanceResult unchanged = Rebalance(out.map, o);
  EXPECT_FALSE(unchanged.Improved());
  EXPECT_EQ(unchanged.map, out.map);
  EXPECT_TRUE(unchanged.moves.empty());
}

}  // namespace
}  // namespace zv::fair

// The territory regions: the map's square cut along the bisectors, one convex region per
// homeworld, shared by races on one position, none for a homeworld off the map.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/Measures.h"
#include "analysis/TerritoryRegions.h"
#include "common/StandardMap.h"

namespace zv::fair {
namespace {

// Shoelace formula: the cross products of neighbouring corners sum to twice the signed area, so
// the absolute value makes the winding order irrelevant. An empty polygon gives 0.
double Area(const std::vector<RegionPoint>& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const RegionPoint& p = polygon[i];
    const RegionPoint& q = polygon[(i + 1) % polygon.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::fabs(twice) / 2;
}

// Even-odd rule: a ray towards greater x flips the answer at each edge it crosses. With no corners
// j wraps around, but the loop never runs and the result is false.
bool Inside(const std::vector<RegionPoint>& polygon, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const RegionPoint& a = polygon[i];
    const RegionPoint& b = polygon[j];
    // The first test passes only when the ends lie on different sides of y, so a horizontal edge
    // never reaches the division by b.y - a.y.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

TEST(TerritoryRegions, TwoHomeworldsSplitTheSquareAlongTheirBisector) {
  MapData map;
  InitMapHeader(map.Header);
  map.Header.MapSize = 2000;  // the square 1000..3000
  map.Header.PlanetCount = 3;
  map.Planets[1] = {1500, 2000, 0};
  map.Planets[2] = {2500, 2000, 0};
  map.Planets[3] = {2000, 2900, 0};
  for (int r = 1; r <= RaceCount; ++r) map.Header.Homeworld[r] = r <= 2 ? r : 2;  // races 2..11 on one planet
  map.Header.Homeworld[11] = 7;  // not one of the map's planets
  const TerritoryRegions regions = RegionsOfHomeworlds(map);
  // The bisector lies at x = (1500 + 2500) / 2 = 2000, leaving each side 1000 wide and 2000 high.
  // Planet 3 is nobody's homeworld and cuts nothing.
  EXPECT_DOUBLE_EQ(Area(regions[1]), 1000.0 * 2000);
  EXPECT_DOUBLE_EQ(Area(regions[2]), 1000.0 * 2000);
  for (const RegionPoint& p : regions[1]) EXPECT_LE(p.x, 2000) << p.x;
  for (int r = 3; r <= 10; ++r) EXPECT_EQ(Area(regions[r]), Area(regions[2])) << r;
  EXPECT_TRUE(regions[11].empty());
}

TEST(TerritoryRegions, EachRegionOfTheStandardMapHoldsItsHomeworldAndItsPlanets) {
  MapData map;
  InitMapHeader(map.Header);
  LoadStandardMap(map);
  const TerritoryRegions regions = RegionsOfHomeworlds(map);
  const Sites sites = HomeworldSites(map);
  double total = 0;
  for (int r = 1; r <= RaceCount; ++r) {
    ASSERT_TRUE(sites.present[r]);
    EXPECT_TRUE(Inside(regions[r], static_cast<double>(sites.x[r]), static_cast<double>(sites.y[r]))) << r;
    total += Area(regions[r]);
  }
  const double size = map.Header.MapSize;
  // Overlaps would raise the sum and gaps lower it; a homeworld position shared by two races would
  // count twice.
  EXPECT_NEAR(total, size * size, 1.0);
  for (int n = 1; n <= PlanetsInUse(map); ++n) {
    const int owner = OnlyRace(NearestRaces(sites, map.Planets[n].X, map.Planets[n].Y));
    if (owner) {
      EXPECT_TRUE(Inside(regions[owner], map.Planets[n].X, map.Planets[n].Y)) << n;
    }
  }
}

}  // namespace
}  // namespace zv::fair

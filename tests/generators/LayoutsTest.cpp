// The seven layouts on their own, as they leave the map before the mixing and the check:
// dialogs, positions, the dealing to galaxies, the spiral passes and the ring distances.
#include "tests/generators/GeneratorRig.h"

#include <cmath>
#include <numbers>

#include "generators/Generators.h"
#include "generators/LayoutSupport.h"
#include "generators/SpiralPath.h"

namespace zv::test {
namespace {

// The subtraction runs in double, so a planet left of or below the point gives a negative
// difference instead of wrapping round as an unsigned coordinate would.
double Distance(const MapData& map, int planet, double cx, double cy) {
  return std::hypot(map.Planets[planet].X - cx, map.Planets[planet].Y - cy);
}

double Distance(const MapData& map, int planet, int centrePlanet) {
  return Distance(map, planet, map.Planets[centrePlanet].X, map.Planets[centrePlanet].Y);
}

// Expected position on a circle around the map centre (2000, 2000), with 0 degrees towards larger
// X. X and Y are rounded apart, so each may be off by 0.5 and the point by up to sqrt(0.5), about
// 0.707. The slack of 0.71 in the distance checks of these tests covers that.
std::pair<int, int> OnCircle(double radius, double degrees) {
  const double rad = degrees * std::numbers::pi / 180.0;
  return {2000 + static_cast<int>(std::round(radius * std::cos(rad))),
          2000 + static_cast<int>(std::round(radius * std::sin(rad)))};
}

// The nearest of the given centre planets, by index into the list.
int NearestCentre(const MapData& map, int planet, const std::vector<int>& centres) {
  int best = 0;
  for (size_t k = 1; k < centres.size(); ++k) {
    // Strictly nearer, so on a tie the earlier centre in the list keeps the planet.
    if (Distance(map, planet, centres[k]) < Distance(map, planet, centres[best])) best = static_cast<int>(k);
  }
  return best;
}

// Queue the keys before the call, since the layout reads its dialogs from them and a key left over
// fails the test. Only the planet table is emptied here: header values and wormholes set by a test
// beforehand stay in place, which lets a test see whether the layout overwrites them.
void RunLayout(Rig& rig, Layout layout) {
  rig.map.Planets.fill(PlanetRec{});
  layout(rig.gen);
  EXPECT_TRUE(rig.AllKeysUsed());
}

// ---- Old Style ----

TEST(OldStyleLayout, PlanetsFillTheSquareOfTheMapSize) {
  // Map size with the lowest and highest coordinate allowed: 2000 - size / 2 up to 2000 + size / 2
  // - 1, so size 1000 gives 1500 to 2499.
  const std::vector<std::tuple<int, int, int>> cases = {{2000, 1000, 2999}, {4000, 0, 3999}, {1000, 1500, 2499}};
  for (const auto& [size, lo, hi] : cases) {
    Rig rig;
    rig.Enters(1).Answer(size).Enters(3);
    RunLayout(rig, OldStyleLayout);
    EXPECT_EQ(rig.map.Header.MapSize, size);
    int seenLo = 65535, seenHi = 0;
    // Slots 1 to 11 hold the homeworlds, which follow their own placement, so the scattered
    // planets begin at 12.
    for (int i = 12; i <= 500; ++i) {
      for (int v : {rig.map.Planets[i].X, rig.map.Planets[i].Y}) {
        seenLo = std::min(seenLo, v);
        seenHi = std::max(seenHi, v);
      }
    }
    EXPECT_GE(seenLo, lo) << size;
    EXPECT_LE(seenHi, hi) << size;
    // The planets must also reach the edges, not just stay inside them. With 489 planets there are
    // 978 coordinates, and for an even spread the chance that none falls in the outer 2 percent on
    // one side is 0.98^978, about 3 in a billion.
    EXPECT_LT(seenLo, lo + size / 50) << size;
    EXPECT_GT(seenHi, hi - size / 50) << size;
  }
}

TEST(OldStyleLayout, HomeworldRadiusIsClampedToTheSmallSquare) {
  Rig rig;
  rig.Enters(1).Answer(1000).Enters(3);  // the radius field shows 500, its maximum is 400
  RunLayout(rig, OldStyleLayout);
  // Homeworld i stands at i * 360 / 11 degrees, so number 11 comes round to 360 and its X offset
  // is the radius itself, here 400.
  EXPECT_EQ(Position(rig.map, 11), std::make_pair(2400, 2000));
}

TEST(OldStyleLayout, FewerPlanetsLeaveTheRestOfTheTableEmptyAndNoWormholesDrawNothing) {
  Rig rig;
  rig.Answer(100).Enters(1).Answer(0).Enters(2);
  // A marker in a slot that a run with no wormholes must leave alone.
  rig.map.Wormholes[1].Mass = 77;
  RunLayout(rig, OldStyleLayout);
  for (int i = 101; i <= 500; ++i) EXPECT_EQ(rig.map.Planets[i], PlanetRec{}) << i;
  EXPECT_EQ(rig.map.Header.WormholeCount, 0);
  EXPECT_EQ(rig.map.Wormholes[1].Mass, 77);
  Random expected(1234);
  // Replays the draws by number alone: planets 12 to 100 are 89, each with an X and a Y, so 178
  // calls. The range passed is 1 because the comparison relies on how many draws were made, not on
  // their results. Homeworlds on a circle therefore may not draw at all.
  for (int i = 0; i < 2 * 89; ++i) expected(1);
  EXPECT_EQ(rig.app.random.Seed(), expected.Seed()) << "two draws per planet 12 to 100 and nothing else";
}

TEST(OldStyleLayout, RandomHomeworldsKeepTheirBorder) {
  Rig rig;
  // The arrow key changes the choice at the fourth prompt from the circle to random homeworlds,
  // which brings up other questions than the radius.
  rig.Enters(3).backend.ExtendedKey(RightArrow);
  rig.Enters(1).Answer(200).Answer(300);
  RunLayout(rig, OldStyleLayout);
  for (int i = 1; i <= 11; ++i) {
    // The default square runs from 1000 to 2999, and the border of 200 typed above takes that much
    // off either side.
    EXPECT_GE(rig.map.Planets[i].X, 1200);
    EXPECT_LE(rig.map.Planets[i].X, 2799);
  }
}

TEST(OldStyleLayout, RandomWormholes) {
  int negative = 0, total = 0;
  // Twenty seeds of 50 wormholes give 1000 samples, enough to judge the share of negative masses
  // below.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    Rig rig(seed * 31337u);
    rig.Enters(2).Answer(50).Enters(2);
    RunLayout(rig, OldStyleLayout);
    for (int i = 1; i <= 50; ++i) {
      const WormholeRec& w = rig.map.Wormholes[i];
      const double instability = w.Instability.ToDouble();
      EXPECT_GE(instability, 0.0);
      EXPECT_LE(instability, 29.9 + 1e-9);
      // Instability comes in steps of a tenth, so ten times the value must be whole, apart from
      // floating point error.
      EXPECT_NEAR(instability * 10, std::round(instability * 10), 1e-6);
      // The sign of the mass carries meaning of its own, so the size is checked without it; a mass
      // of 0 is not allowed.
      EXPECT_GE(std::abs(w.Mass), 1);
      EXPECT_LE(std::abs(w.Mass), 2500);
      for (int v : {w.X1, w.Y1, w.X2, w.Y2}) {
        EXPECT_GE(v, 1000);
        EXPECT_LE(v, 2999);
      }
      negative += w.Mass < 0;
      ++total;
    }
  }
  // With 1000 samples the standard deviation of a 15 percent share is about 0.011, so 0.04 leaves
  // roughly three and a half of them on either side.
  EXPECT_NEAR(static_cast<double>(negative) / total, 0.15, 0.04);
}

// ---- Circle ----

TEST(CircleLayout, DefaultsFillADiscOfRadius1000Evenly) {
  Rig rig;
  rig.Enters(4);
  RunLayout(rig, CircleLayout);
  EXPECT_EQ(rig.map.Header.MapSize, 2000);
  int inner = 0;
  for (int i = 12; i <= 500; ++i) {
    EXPECT_LE(Distance(rig.map, i, 2000, 2000), 999.0 + 0.71) << i;
    inner += Distance(rig.map, i, 2000, 2000) < 500;
  }
  // Even filling follows the area: (500 / 1000)^2 = 0.25. A radius drawn evenly would crowd the
  // middle and put half the planets there.
  EXPECT_NEAR(inner / 489.0, 0.25, 0.06) << "a quarter within half the radius, not a half";
  EXPECT_EQ(Position(rig.map, 11), std::make_pair(2500, 2000));
  // Homeworld 1 stands at 360 / 11 = 32.73 degrees, not cut to 32: 500 * cos gives 420.6 and 500 *
  // sin gives 270.3, rounded to 421 and 270.
  EXPECT_EQ(Position(rig.map, 1), std::make_pair(2421, 2270));
  EXPECT_EQ(rig.map.Header.WormholeCount, 10);
}

TEST(CircleLayout, HomeworldRadiusIsClampedToTheSmallDisc) {
  Rig rig;
  rig.Enters(1).Answer(500).Enters(2);
  RunLayout(rig, CircleLayout);
  EXPECT_EQ(rig.map.Header.MapSize, 1000);
  EXPECT_EQ(Position(rig.map, 11), std::make_pair(2400, 2000));
}

// ---- Circle of Galaxies ----

TEST(CircleOfGalaxiesLayout, GalaxyRadiusLimit) {
  // The values match half the distance between neighbouring centres less 100, that is R * sin(180
  // / G) - 100: for G = 5, 293.9 - 100 rounds to 194. This keeps neighbouring galaxies apart.
  const std::vector<int> forRadius500 = {194, 150, 117, 91, 71, 55, 41};
  for (int g = 5; g <= 11; ++g) {
    EXPECT_EQ(layout::GalaxyRadiusLimit(500, g), forRadius500[g - 5]) << g;
    // Near the edge the room up to the map border decides instead: 2000 - 1900 = 100 for each
    // number of galaxies. In the same way 1500 with 6 galaxies gives 500, although the neighbours
    // would allow 650.
    EXPECT_EQ(layout::GalaxyRadiusLimit(1900, g), 100) << g;
  }
  EXPECT_EQ(layout::GalaxyRadiusLimit(1500, 6), 500);
}

TEST(CircleOfGalaxiesLayout, DefaultsDealPlanetsAndHomeworldsInTurn) {
  Rig rig;
  rig.Enters(4);
  rig.map.Header.WormholeCount = 50;  // one link per galaxy, whatever the map had before
  RunLayout(rig, CircleOfGalaxiesLayout);
  const MapData& map = rig.map;
  EXPECT_EQ(map.Header.MapSize, 4000);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Position(map, 12 + k), OnCircle(1500, 60 * (k + 1))) << k;
  EXPECT_EQ(Position(map, 17), std::make_pair(3500, 2000));

  const std::vector<int> centres = {12, 13, 14, 15, 16, 17};  // galaxy k is centred on 12 + k
  std::vector<int> planets(6), homeworlds(6);
  for (int i = 18; i <= 500; ++i) {
    const int k = (12 + i % 6) - 12;
    // The nearest centre identifies the galaxy without doubt: centres are 1500 apart and a galaxy
    // reaches 500, so a member is at least about 1000 from each other centre.
    EXPECT_EQ(NearestCentre(map, i, centres), k) << i;
    EXPECT_LT(Distance(map, i, 12 + k), 500.71) << i;
    ++planets[k];
  }
  for (int i = 1; i <= 11; ++i) {
    EXPECT_LT(Distance(map, i, 12 + i % 6), 500.71) << i;
    ++homeworlds[i % 6];
  }
  // Planets 18 to 500 are 483, or 80 rounds of six and three more; 498, 499 and 500 go to galaxies
  // 0, 1 and 2.
  EXPECT_EQ(planets, (std::vector<int>{81, 81, 81, 80, 80, 80}));
  // Among 1 to 11 only homeworld 6 is divisible by six, so galaxy 0 gets one and the others two
  // each.
  EXPECT_EQ(homeworlds, (std::vector<int>{1, 2, 2, 2, 2, 2}));
  EXPECT_EQ(map.Header.WormholeCount, 6);
  for (int i = 1; i <= 6; ++i) {
    const WormholeRec& w = map.Wormholes[i];
    EXPECT_EQ(w.Mass, 3000);
    EXPECT_EQ(w.Instability.ToDouble(), 0.0);
    // Link i runs from galaxy i mod 6 to the next one, and link 5 from galaxy 5 back to 0, which
    // closes the ring. The ends lie somewhere inside the galaxies, so only their distance from the
    // centre is tested.
    EXPECT_LT(std::hypot(w.X1 - map.Planets[12 + i % 6].X, w.Y1 - map.Planets[12 + i % 6].Y), 500.71);
    EXPECT_LT(std::hypot(w.X2 - map.Planets[12 + (i + 1) % 6].X, w.Y2 - map.Planets[12 + (i + 1) % 6].Y), 500.71);
  }
}

TEST(CircleOfGalaxiesLayout, SevenGalaxiesStandAtTruncatedAngles) {
  Rig rig;
  rig.Enters(1).Answer(7).Enters(2);
  RunLayout(rig, CircleOfGalaxiesLayout);
  // The angle is cut after multiplying, not before: the third galaxy is at 3 * 360 / 7 = 154.3, so
  // 154, while 3 * 51 would give 153.
  const std::vector<int> angles = {51, 102, 154, 205, 257, 308, 360};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Position(rig.map, 12 + k), OnCircle(1500, angles[k])) << k;
  EXPECT_EQ(rig.map.Header.WormholeCount, 7);
}

TEST(CircleOfGalaxiesLayout, ALimitBelowTheMinimumWinsOverWhatIsTyped) {
  Rig rig;
  rig.Enters(1).Answer(8).Answer(500).Answer(300);  // M = 91 for R = 500, G = 8
  RunLayout(rig, CircleOfGalaxiesLayout);
  // The map reaches to the outer rim of the ring galaxies, so its size is twice the ring radius
  // plus the galaxy radius in force, here 1182.
  EXPECT_EQ(rig.map.Header.MapSize, 2 * (500 + 91));
}

TEST(CircleOfGalaxiesLayout, ElevenGalaxiesHoldOneHomeworldEach) {
  Rig rig;
  rig.Enters(1).Answer(11).Enters(2);
  RunLayout(rig, CircleOfGalaxiesLayout);
  // The default ring radius of 1500 with 11 galaxies limits the galaxy radius to 1500 * sin(180 /
  // 11) - 100, rounded to 323, below the usual 500.
  for (int i = 1; i <= 11; ++i) EXPECT_LT(Distance(rig.map, i, 12 + i % 11), 323.71) << i;
  EXPECT_LT(Distance(rig.map, 11, 12), 323.71) << "homeworld 11 goes to galaxy 0";
}

// ---- with Centralgalaxy ----

TEST(CentralGalaxyLayout, DefaultsDealOverSevenGalaxiesWithSpokesToTheCentre) {
  Rig rig;
  rig.Enters(5);
  rig.map.Header.WormholeCount = 50;  // one spoke per ring galaxy, whatever the map had before
  RunLayout(rig, CentralGalaxyLayout);
  const MapData& map = rig.map;
  EXPECT_EQ(map.Header.MapSize, 4000);
  EXPECT_EQ(Position(map, 12), std::make_pair(2000, 2000));
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(Position(map, 12 + k), OnCircle(1500, 60 * k)) << k;
  EXPECT_EQ(Position(map, 18), std::make_pair(3500, 2000));

  const std::vector<int> centres = {12, 13, 14, 15, 16, 17, 18};
  std::vector<int> planets(7), homeworlds(7);
  for (int i = 19; i <= 500; ++i) {
    const int k = i % 7;
    EXPECT_EQ(NearestCentre(map, i, centres), k) << i;
    EXPECT_LT(Distance(map, i, 12 + k), 500.71) << i;
    ++planets[k];
  }
  for (int i = 1; i <= 11; ++i) {
    const int k = NearestCentre(map, i, centres);
    // Homeworlds are dealt over the six ring galaxies, skipping number 0 in the centre, while
    // ordinary planets are dealt over all seven.
    EXPECT_EQ(k, 1 + i % 6) << i;
    ++homeworlds[k];
  }
  // Planets 19 to 500 are 482, or 68 rounds of seven and six more; the last six, 495 to 500, miss
  // galaxy 4.
  EXPECT_EQ(planets, (std::vector<int>{69, 69, 69, 69, 68, 69, 69}));
  EXPECT_EQ(homeworlds, (std::vector<int>{0, 1, 2, 2, 2, 2, 2}));
  EXPECT_EQ(map.Header.WormholeCount, 6);
  for (int i = 1; i <= 6; ++i) {
    const WormholeRec& w = map.Wormholes[i];
    EXPECT_EQ(w.Mass, 3000);
    EXPECT_EQ(w.Instability.ToDouble(), 0.0);
    // A spoke ends at a third of the central galaxy's radius, cut to a whole number: 500 gives
    // 166, and 100 in the next test gives 33.
    EXPECT_NEAR(std::hypot(w.X2 - 2000.0, w.Y2 - 2000.0), 166, 0.71) << i;
  }
}

TEST(CentralGalaxyLayout, SpokesEndInTheDirectionOfTheirRingGalaxy) {
  Rig rig;
  rig.Enters(1).Answer(7).Enters(2).Answer(100);
  RunLayout(rig, CentralGalaxyLayout);
  const MapData& map = rig.map;
  // Wormhole 1 starts in the galaxy at 102 degrees and ends at 103; wormhole 7 starts at 51
  // and ends at 411, the same way.
  const WormholeRec& w1 = map.Wormholes[1];
  const WormholeRec& w7 = map.Wormholes[7];
  EXPECT_LT(std::hypot(w1.X1 - map.Planets[14].X, w1.Y1 - map.Planets[14].Y), 500.71);
  // The ring centre's angle is cut and the spoke's is rounded: 2 * 360 / 7 = 102.86 becomes 102
  // for the galaxy but 103 here. For wormhole 7, 8 * 360 / 7 = 411.43 gives 411, a full turn past
  // 51.
  EXPECT_EQ(std::make_pair(int{w1.X2}, int{w1.Y2}), OnCircle(33, 103));
  EXPECT_LT(std::hypot(w7.X1 - map.Planets[13].X, w7.Y1 - map.Planets[13].Y), 500.71);
  EXPECT_EQ(std::make_pair(int{w7.X2}, int{w7.Y2}), OnCircle(33, 411));
  EXPECT_EQ(Position(map, 14), OnCircle(1500, 102));
}

// ---- Different Galaxies ----

TEST(DifferentGalaxiesLayout, ThreeGalaxiesOfFourClustersWithTwelveLinks) {
  Rig rig;
  // This layout asks nothing, so no keys are queued; these odd header values show that it sets all
  // three fields itself.
  rig.map.Header.PlanetCount = 123;
  rig.map.Header.MapSize = 1500;
  rig.map.Header.WormholeCount = 3;
  RunLayout(rig, DifferentGalaxiesLayout);
  const MapData& map = rig.map;
  EXPECT_EQ(map.Header.PlanetCount, 500);
  EXPECT_EQ(map.Header.MapSize, 4000);
  EXPECT_EQ(map.Header.WormholeCount, 12);

  const std::vector<std::pair<int, int>> galaxyCentres = {OnCircle(1100, 90), OnCircle(1100, 210), OnCircle(1100, 330)};
  EXPECT_EQ(galaxyCentres[0], std::make_pair(2000, 3100));
  for (int k = 0; k < 3; ++k) {
    const auto [gx, gy] = galaxyCentres[k];
    for (int seed : {12 + 2 * k, 13 + 2 * k, 18 + 2 * k, 19 + 2 * k})
      EXPECT_NEAR(Distance(map, seed, gx, gy), 600, 0.71) << seed;
    // the large seeds face each other across the centre, the small ones on the cross line
    EXPECT_NEAR(Distance(map, 12 + 2 * k, 13 + 2 * k), 1200, 1.5);
    // Both ends are rounded, each by up to 0.71, hence the wider tolerance of 1.5.
    EXPECT_NEAR(Distance(map, 18 + 2 * k, 19 + 2 * k), 1200, 1.5);
  }
  // A member may lie slightly beyond 250 or 100 of its seed: x and y are rounded apart.
  for (int i = 24; i <= 400; ++i) EXPECT_LE(Distance(map, i, 12 + i % 6), 250.71) << i;
  for (int i = 401; i <= 500; ++i) EXPECT_LE(Distance(map, i, 18 + i % 6), 100.71) << i;
  for (int i = 1; i <= 11; ++i) EXPECT_LE(Distance(map, i, 12 + i % 6), 250.71) << i;
  EXPECT_LE(Distance(map, 6, 12), 250.71) << "the cluster of planet 12 holds race 6";

  // Start planet, end planet and the reach allowed at both ends. The first six links chain the
  // large clusters into a loop. The last six tie each small cluster to a large one, and there the
  // end in the large cluster must also lie within 100 of its seed.
  const std::vector<std::tuple<int, int, double>> links = {
      {13, 14, 250}, {14, 15, 250}, {15, 16, 250}, {16, 17, 250}, {17, 12, 250}, {12, 13, 250},
      {19, 13, 100}, {20, 14, 100}, {21, 15, 100}, {22, 16, 100}, {23, 17, 100}, {18, 12, 100}};
  for (int i = 1; i <= 12; ++i) {
    const auto [from, to, within] = links[i - 1];
    const WormholeRec& w = map.Wormholes[i];
    EXPECT_LE(std::hypot(w.X1 - map.Planets[from].X, w.Y1 - map.Planets[from].Y), within + 0.71) << i;
    EXPECT_LE(std::hypot(w.X2 - map.Planets[to].X, w.Y2 - map.Planets[to].Y), within + 0.71) << i;
    EXPECT_EQ(w.Mass, 3000);
    EXPECT_EQ(w.Instability.ToDouble(), 0.0);
  }
}

TEST(DifferentGalaxiesLayout, TheFirstDrawOnlyMovesTheSequenceOn) {
  Rig rig(77);
  Random copy(77);
  // The layout's first draw has no visible effect, but it must be repeated here or the rotation
  // drawn next would come out different.
  copy(1);
  const auto rot = static_cast<int>(copy(360));
  RunLayout(rig, DifferentGalaxiesLayout);
  const auto [gx, gy] = OnCircle(1100, 90);
  const auto off = layout::PolarOffset(600, 180 + rot);
  EXPECT_EQ(Position(rig.map, 12), std::make_pair(gx + off.X, gy + off.Y));
}

// ---- Spiral Galaxy ----

TEST(SpiralGalaxyLayout, PassesGetOnePlanetShorterEachTime) {
  struct Case {
    int N;
    std::vector<int> PassEnds;
  };
  // The ends add up the pass lengths 50, 49, 48 and so on: 50, 99, 147. A pass cut short by the
  // last planet is not listed.
  const std::vector<Case> cases = {
      {500, {50, 99, 147, 194, 240, 285, 329, 372, 414, 455, 495}},  // the twelfth holds the last 5
      {100, {50, 99}},                                                // 50, 49 and 1
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.map.Header.PlanetCount = static_cast<uint16_t>(c.N);
    rig.map.Header.MapSize = static_cast<uint16_t>(8 * c.N);
    EXPECT_EQ(TraceSpiral(rig.gen), c.PassEnds) << c.N;
  }
  // The first pass ends between 50 and 56 for each planet count tried, so a fifth of it, the step
  // used for picking homeworlds, is 10 or 11 before any limit.
  for (int n = 100; n <= 500; ++n) {
    Rig rig;
    rig.map.Header.PlanetCount = static_cast<uint16_t>(n);
    rig.map.Header.MapSize = static_cast<uint16_t>(8 * n);
    const std::vector<int> ends = TraceSpiral(rig.gen);
    // An assert, since front() on an empty list would be undefined.
    ASSERT_FALSE(ends.empty());
    EXPECT_GE(ends.front(), 50) << n;
    EXPECT_LE(ends.front(), 56) << n;
  }
}

TEST(SpiralGalaxyLayout, HomeworldsComeFromEveryKthPlanetOfThePath) {
  struct Case {
    int N;
    int K;
  };
  // k = firstPassEnd div 5, but never so large that the last swap passes N.
  for (const Case& c : {Case{500, 10}, Case{100, 9}, Case{110, 10}, Case{111, 11}}) {
    SCOPED_TRACE(c.N);
    // The same seed traces the bare path first, as a reference for the full layout, which swaps
    // homeworlds into slots 1 to 11 afterwards. The last swap reaches slot 10 * K + 1: for N = 100
    // a step of 10 would need 101, so it drops to 9, while N = 111 just allows 11.
    Rig traced(4321);
    traced.map.Header.PlanetCount = static_cast<uint16_t>(c.N);
    traced.map.Header.MapSize = static_cast<uint16_t>(8 * c.N);
    TraceSpiral(traced.gen);
    Rig rig(4321);
    rig.Answer(c.N);
    rig.map.Header.WormholeCount = 7;
    RunLayout(rig, SpiralGalaxyLayout);
    EXPECT_EQ(rig.map.Header.MapSize, 8 * c.N);
    EXPECT_EQ(rig.map.Header.WormholeCount, 0);
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(rig.map.Planets[i], traced.map.Planets[(i - 1) * c.K + 1]) << i;
    // With a step of 10 the swaps chain: planet 2 changes places with 11, and the last swap then
    // moves slot 11 to 101. Other steps do not touch slot 11 twice in this way.
    if (c.K == 10) {
      EXPECT_EQ(rig.map.Planets[101], traced.map.Planets[2]) << "planet 2 ends up as 101";
    }
    for (int i = c.N + 1; i <= 500; ++i) EXPECT_EQ(rig.map.Planets[i], PlanetRec{}) << i;
  }
}

TEST(SpiralGalaxyLayout, CoordinatesStayNearTheSquare) {
  int zeroX = 0;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    for (int n : {100, 500}) {
      Rig rig(seed * 1103515245u);
      rig.map.Header.PlanetCount = static_cast<uint16_t>(n);
      rig.map.Header.MapSize = static_cast<uint16_t>(8 * n);
      TraceSpiral(rig.gen);
      for (int i = 1; i <= n; ++i) {
        const PlanetRec& p = rig.map.Planets[i];
        // With 100 planets the square is 1600 to 2400 and the path may overshoot it by about a
        // dozen. With 500 the square starts at 0, so an X beyond the left edge has to be held at
        // 0.
        if (n == 100) {
          EXPECT_GE(std::min(p.X, p.Y), 1588);
          EXPECT_LE(std::max(p.X, p.Y), 2411);
        } else {
          EXPECT_LE(p.X, 4058) << "a far X held at 0 must not wrap to the right edge";
          EXPECT_GE(p.Y, 191);
          EXPECT_LE(p.Y, 3760);
          zeroX += p.X == 0;
        }
      }
    }
  }
  // Without at least one planet held at 0 the check against wrapping above would have tested
  // nothing.
  EXPECT_GT(zeroX, 0) << "some seed reaches past the left edge";
}

// ---- Ring Galaxy ----

TEST(RingGalaxyLayout, DefaultsFillTheRingBetween600And1000) {
  Rig rig;
  rig.Enters(5);
  RunLayout(rig, RingGalaxyLayout);
  const MapData& map = rig.map;
  EXPECT_EQ(map.Header.MapSize, 2000);
  // Homeworlds stand midway across the ring, at (600 + 1000) / 2 = 800. At 32.73 degrees that
  // gives offsets of 673 and 432.5, the latter just above the half and so rounded to 433.
  EXPECT_EQ(Position(map, 1), std::make_pair(2673, 2433));
  EXPECT_EQ(Position(map, 11), std::make_pair(2800, 2000));
  int outerHalf = 0;
  for (int i = 12; i <= 500; ++i) {
    const double d = Distance(map, i, 2000, 2000);
    EXPECT_GE(d, 600 - 0.71) << i;
    EXPECT_LE(d, 999 + 0.71) << i;
    outerHalf += d >= 800;
  }
  // Measured across the ring from its inner edge, the outer half holds 1 - 0.5^2 = 0.75 of the
  // planets. Even filling by area would give (1000^2 - 800^2) / (1000^2 - 600^2) = 0.56, outside
  // the tolerance.
  EXPECT_NEAR(outerHalf / 489.0, 0.75, 0.06) << "density grows towards the outer edge";
  for (int i = 1; i <= 10; ++i) {
    const WormholeRec& w = map.Wormholes[i];
    EXPECT_GE(std::hypot(w.X1 - 2000.0, w.Y1 - 2000.0), 600 - 0.71);
    EXPECT_LE(std::hypot(w.X2 - 2000.0, w.Y2 - 2000.0), 999 + 0.71);
  }
}

TEST(RingGalaxyLayout, NarrowestRingAndNoWormholes) {
  Rig rig;
  // In order: planet count, outer radius, inner radius and wormhole count, which leaves a ring 100
  // wide.
  rig.Answer(100).Answer(2000).Answer(1900).Answer(0).Enters(1);
  rig.map.Wormholes[1].Mass = 5;
  RunLayout(rig, RingGalaxyLayout);
  const MapData& map = rig.map;
  EXPECT_EQ(map.Header.MapSize, 4000);
  for (int i = 12; i <= 100; ++i) {
    const double d = Distance(map, i, 2000, 2000);
    EXPECT_GE(d, 1900 - 0.71) << i;
    EXPECT_LE(d, 1999 + 0.71) << i;
  }
  for (int i = 101; i <= 500; ++i) EXPECT_EQ(map.Planets[i], PlanetRec{}) << i;
  EXPECT_EQ(Position(map, 11), std::make_pair(2000 + 1950, 2000)) << "(C + R) div 2";
  EXPECT_EQ(map.Header.WormholeCount, 0);
  // With a count of 0 the wormhole table is left as it was, so the mass planted before the run
  // survives.
  EXPECT_EQ(map.Wormholes[1].Mass, 5);
}

}  // namespace
}  // namespace zv::test

// Homeworld placement in its three arrangements with the Esc fallback, and the mixing that
// moves the layout's eleven positions onto randomly chosen planets.
#include "tests/generators/GeneratorRig.h"

#include "generators/Generators.h"

namespace zv::test {
namespace {

using Positions = std::vector<std::pair<int, int>>;

Positions Homeworlds(const MapData& map) {
  Positions p;
  for (int i = 1; i <= RaceCount; ++i) p.push_back(Position(map, i));
  return p;
}

// The positions the fallback (and mode 2 without limits) gives, from a copy of the generator.
Positions UniformSquare(Random random, int size) {
  Positions p;
  for (int i = 1; i <= RaceCount; ++i) {
    const int x = static_cast<int>(random(size)) + 2000 - size / 2;
    const int y = static_cast<int>(random(size)) + 2000 - size / 2;
    p.emplace_back(x, y);
  }
  return p;
}

TEST(PlaceHomeworlds, CircleOfRadius500) {
  Rig rig;
  rig.map.Header.MapSize = 2000;
  const Outcome outcome = PlaceHomeworlds(rig.gen, HomeworldMode::Circle, 500, 0);
  const Positions expected = {{2421, 2270}, {2208, 2455}, {1929, 2495}, {1673, 2378},
                              {1520, 2141}, {1520, 1859}, {1673, 1622}, {1929, 1505},
                              {2208, 1545}, {2421, 1730}, {2500, 2000}};
  EXPECT_EQ(Homeworlds(rig.map), expected);
  EXPECT_EQ(outcome, Outcome::Finished);
}

TEST(PlaceHomeworlds, SymmetricalLattice) {
  struct Case {
    int Size;
    std::vector<std::pair<int, std::pair<int, int>>> Expected;  // homeworld, position
  };
  std::vector<Case> cases = {
      {2000, {{1, {2636, 1181}}, {2, {2272, 1363}}, {11, {2996, 2999}}}},
      {1000, {{1, {2409, 1590}}, {10, {1590, 2409}}, {11, {2499, 2499}}}},
      {3000, {{11, {502, 3500}}}},  // K rounded up: one past the square's top row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Size);
    Rig rig;
    rig.map.Header.MapSize = static_cast<uint16_t>(c.Size);
    const uint32_t seed = rig.app.random.Seed();
    PlaceHomeworlds(rig.gen, HomeworldMode::Symmetrical, 0, 0);
    for (const auto& [i, pos] : c.Expected) EXPECT_EQ(Position(rig.map, i), pos) << "homeworld " << i;
    EXPECT_EQ(rig.app.random.Seed(), seed) << "the lattice draws nothing";
  }
  // S = 1000: homeworlds 1 to 10 on one diagonal, 91 apart on each axis.
  Rig rig;
  rig.map.Header.MapSize = 1000;
  PlaceHomeworlds(rig.gen, HomeworldMode::Symmetrical, 0, 0);
  for (int i = 2; i <= 10; ++i) {
    EXPECT_EQ(rig.map.Planets[i - 1].X - rig.map.Planets[i].X, 91) << i;
    EXPECT_EQ(rig.map.Planets[i].Y - rig.map.Planets[i - 1].Y, 91) << i;
  }
}

TEST(PlaceHomeworlds, RandomWithoutLimitsIsUniformOverTheSquare) {
  Rig rig;
  rig.map.Header.MapSize = 2000;
  const Positions expected = UniformSquare(rig.app.random, 2000);
  PlaceHomeworlds(rig.gen, HomeworldMode::Random, 0, 0);
  EXPECT_EQ(Homeworlds(rig.map), expected);
}

TEST(PlaceHomeworlds, RandomKeepsBorderAndDistance) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Rig rig(seed * 7919u);
    rig.map.Header.MapSize = 2000;
    PlaceHomeworlds(rig.gen, HomeworldMode::Random, 300, 200);
    for (int i = 1; i <= RaceCount; ++i) {
      const PlanetRec& p = rig.map.Planets[i];
      EXPECT_GE(p.X, 1200);
      EXPECT_LE(p.X, 2799);
      EXPECT_GE(p.Y, 1200);
      EXPECT_LE(p.Y, 2799);
      for (int j = 1; j < i; ++j) {
        const PlanetRec& q = rig.map.Planets[j];
        // refused only when both axes are closer than the distance
        EXPECT_TRUE(AxisDistance(p.X, q.X) >= 300 || AxisDistance(p.Y, q.Y) >= 300) << i << " " << j;
      }
    }
  }
}

TEST(PlaceHomeworlds, AxisDistanceIsTheDifferenceEitherWay) {
  const std::vector<std::tuple<uint16_t, uint16_t, uint16_t>> cases = {
      {0, 0, 0}, {5, 3, 2}, {3, 5, 2}, {0, 65535, 65535}, {65535, 1, 65534}};
  for (const auto& [a, b, d] : cases) EXPECT_EQ(AxisDistance(a, b), d) << a << " " << b;
}

TEST(PlaceHomeworlds, EscReplacesTheCircleByRandomPositions) {
  Rig rig;
  rig.map.Header.MapSize = 2000;
  rig.backend.Key(Esc).Key(Enter);  // the break, then the key for the message
  const Positions expected = UniformSquare(rig.app.random, 2000);
  EXPECT_EQ(PlaceHomeworlds(rig.gen, HomeworldMode::Circle, 500, 0), Outcome::UserBreak);
  EXPECT_EQ(Homeworlds(rig.map), expected);
  EXPECT_TRUE(rig.AllKeysUsed());
}

TEST(PlaceHomeworlds, OtherKeysAreReadAndDropped) {
  Rig rig;
  rig.map.Header.MapSize = 2000;
  rig.backend.Text("ab").ExtendedKey(0x3C);
  EXPECT_EQ(PlaceHomeworlds(rig.gen, HomeworldMode::Circle, 500, 0), Outcome::Finished);
  EXPECT_EQ(Position(rig.map, 11), std::make_pair(2500, 2000));
  EXPECT_TRUE(rig.AllKeysUsed());
}

// The largest border and distance of a 4000 square box the placement in: it refuses
// position after position, reading a key on every pass, until Esc.
TEST(PlaceHomeworlds, BoxedInPlacementRefusesUntilEscThenFallsBack) {
  Rig rig(1234);
  rig.map.Header.MapSize = 4000;
  const int droppedKeys = 4000;  // the key buffer holds 4096
  for (int i = 0; i < droppedKeys; ++i) rig.backend.Key('x');
  rig.backend.Key(Esc).Key(Enter);
  EXPECT_EQ(PlaceHomeworlds(rig.gen, HomeworldMode::Random, 1000, 400), Outcome::UserBreak);
  EXPECT_TRUE(rig.AllKeysUsed()) << "the placement finished before the user gave up";
  // The fallback ignores the border: positions anywhere in the square.
  for (int i = 1; i <= RaceCount; ++i) {
    EXPECT_LE(rig.map.Planets[i].X, 3999);
    EXPECT_LE(rig.map.Planets[i].Y, 3999);
  }
  // The progress box still shows a homeworld short of the last one: the bar is not full.
  EXPECT_EQ(rig.platform.canvas().GetPixel(637, 195), gfx::Black);
}

// Planets 1 to 12 on distinct positions, numbered so that every move can be traced.
MapData NumberedMap(int n) {
  MapData map;
  map.Header.PlanetCount = static_cast<uint16_t>(n);
  for (int i = 1; i <= n; ++i) map.Planets[i] = {static_cast<uint16_t>(1000 + i), static_cast<uint16_t>(3000 - i), 0};
  return map;
}

TEST(MixHomeworlds, MovesTheElevenPositionsOntoDistinctChosenPlanets) {
  // With 12 planets nearly every choice hits planets 1 to 11 and repeats itself, so the
  // redrawing and the freed planets are exercised on every seed.
  for (int n : {12, 20, 100, 500}) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      Rig rig(seed * 2246822519u);
      rig.map = NumberedMap(n);
      const MapData before = rig.map;
      MixHomeworlds(rig.gen);
      std::set<int> ids;
      std::multiset<std::pair<int, int>> homeworldPositions, all, allBefore;
      for (int r = 1; r <= RaceCount; ++r) {
        const int id = rig.map.Header.Homeworld[r];
        ASSERT_GE(id, 1);
        ASSERT_LE(id, n);
        ids.insert(id);
        homeworldPositions.insert(Position(rig.map, id));
      }
      EXPECT_EQ(ids.size(), 11u) << "n " << n << " seed " << seed;
      EXPECT_EQ(homeworldPositions, LayoutHomeworldPositions(before)) << "n " << n << " seed " << seed;
      for (int i = 1; i <= n; ++i) {
        all.insert(Position(rig.map, i));
        allBefore.insert(Position(before, i));
      }
      EXPECT_EQ(all, allBefore) << "a position lost or doubled, n " << n << " seed " << seed;
      if (HasFailure()) return;
    }
  }
}

TEST(MixHomeworlds, PlanetsOutsideTheChoiceKeepTheirPlaces) {
  Rig rig(99);
  rig.map = NumberedMap(500);
  const MapData before = rig.map;
  MixHomeworlds(rig.gen);
  std::set<int> touched;
  for (int r = 1; r <= RaceCount; ++r) {
    touched.insert(r);
    touched.insert(rig.map.Header.Homeworld[r]);
  }
  for (int i = 1; i <= 500; ++i) {
    if (touched.count(i) == 0) {
      EXPECT_EQ(rig.map.Planets[i], before.Planets[i]) << i;
    }
  }
}

}  // namespace
}  // namespace zv::test

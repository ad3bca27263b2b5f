// Whole generation runs of every layout through the scripted backend: the map a run leaves,
// the homeworlds on the layout's positions, and the exact maps of one seed.
#include "tests/generators/GeneratorRig.h"

#include "generators/Generators.h"

namespace zv::test {
namespace {

// Drives every layout with keys queued before the run starts and checks the map it leaves.
// RunInStages takes the steps of a run by hand and keeps a full copy of the map after each in
// Stages, while RunWhole and RunAnswered go through RunGenerator. One test compares the two ways,
// so that what is checked between the stages also holds for a whole run. Dialogs and the later key
// polls read the same queue, so a script must match the fields asked, and the runs check that no
// key is left over.
struct Stages {
  MapData Layout;  // as the layout left it
  MapData Mixed;   // after MixHomeworlds
  MapData Final;   // after CheckPlanets
};

// The steps of RunGenerator one at a time, to look at the map between them.
Stages RunInStages(const LayoutCase& layout, uint32_t seed, const std::vector<int>& answers = {}) {
  Rig rig(seed);
  for (int a : answers) rig.Answer(a);
  // Answers fill the leading fields and Enter takes the first value of the rest: circle has four
  // fields, so {100} is followed by three Enters.
  rig.Enters(layout.Enters - static_cast<int>(answers.size()));
  Stages stages;
  // The layout is called directly here, so the clearing that a whole run does itself has to be
  // done by hand.
  rig.map.Planets.fill(PlanetRec{});
  layout.Run(rig.gen);
  // The copies are needed because each step moves planets: the layout's positions are on planets 1
  // to 11 only until the mixing, and the check may then shift planets to reach the target sums.
  stages.Layout = rig.map;
  MixHomeworlds(rig.gen);
  stages.Mixed = rig.map;
  EXPECT_EQ(CheckPlanets(rig.gen), Outcome::Finished);
  stages.Final = rig.map;
  EXPECT_TRUE(rig.AllKeysUsed());
  return stages;
}

MapData RunWhole(const LayoutCase& layout, uint32_t seed, const std::vector<int>& answers = {}) {
  Rig rig(seed);
  // Whatever the table held before, the run starts from a cleared one.
  for (auto& p : rig.map.Planets) p = {7, 7, 3};
  for (int a : answers) rig.Answer(a);
  rig.Enters(layout.Enters - static_cast<int>(answers.size()));
  RunGenerator(rig.app, layout.Info());
  EXPECT_TRUE(rig.AllKeysUsed());
  return rig.map;
}

// Races may receive the eleven positions in any order, so they are compared as multisets, which
// also keep count of equal positions where a set would merge them. Spare slots above the planet
// count are left out.
void ExpectMixedOntoLayoutPositions(const Stages& s) {
  const int n = s.Layout.Header.PlanetCount;
  std::multiset<std::pair<int, int>> homeworlds;
  for (int r = 1; r <= RaceCount; ++r) homeworlds.insert(Position(s.Mixed, s.Mixed.Header.Homeworld[r]));
  EXPECT_EQ(homeworlds, LayoutHomeworldPositions(s.Layout));
  // Mixing only moves positions around: none is lost and none doubled.
  std::multiset<std::pair<int, int>> before, after;
  for (int i = 1; i <= n; ++i) {
    before.insert(Position(s.Layout, i));
    after.insert(Position(s.Mixed, i));
  }
  EXPECT_EQ(before, after);
}

TEST(GenerationRun, EveryLayoutWithDefaultsGivesABalancedMapOnItsHomeworldPositions) {
  for (const LayoutCase& layout : AllLayouts()) {
    SCOPED_TRACE(layout.Name);
    const Stages stages = RunInStages(layout, 1234);
    ExpectMixedOntoLayoutPositions(stages);
    ExpectFinishedMap(stages.Final, layout.Name);
    // The check may move planets but must not change which planet a race owns.
    EXPECT_EQ(stages.Final.Header.Homeworld, stages.Mixed.Header.Homeworld);
    // RunWhole fills the table with junk first, so equality also shows that nothing of the old
    // table reaches the result.
    EXPECT_EQ(RunWhole(layout, 1234), stages.Final) << "RunGenerator is layout, mixing and check";
  }
}

// The invariants would accept many different maps. The fixtures also catch a change in the number
// or order of random draws.
TEST(GenerationRun, ExactMapsOfSeed1234) {
  for (const LayoutCase& layout : AllLayouts()) {
    SCOPED_TRACE(layout.Name);
    ExpectMatchesFixture(Describe(RunWhole(layout, 1234)), std::string(layout.Name) + "_seed1234.txt");
  }
}

// Answers other than the first values, field by field: a number typed, the first value, or
// the next option of a choice field.
constexpr int FirstValue = -1;
// Both markers are negative, so they cannot be mistaken for a number to type. This one only moves
// the selection and does not leave the field: Right, Right, E picks option 3.
constexpr int NextOption = -2;

// The list describes key steps, not fields, and nothing is filled in for missing ones, so it must
// carry the dialog to its end.
MapData RunAnswered(const LayoutInfo& layout, uint32_t seed, const std::vector<int>& answers) {
  Rig rig(seed);
  for (int a : answers) {
    if (a == FirstValue) {
      rig.Enters(1);
    } else if (a == NextOption) {
      rig.backend.ExtendedKey(RightArrow);
    } else {
      rig.Answer(a);
    }
  }
  EXPECT_EQ(RunGenerator(rig.app, layout), Outcome::Finished);
  EXPECT_TRUE(rig.AllKeysUsed());
  return rig.map;
}

TEST(GenerationRun, ExactMapsOfOtherAnswers) {
  struct Case {
    const char* Fixture;
    const char* Entry;
    std::vector<int> Answers;
  };
  constexpr int E = FirstValue, Right = NextOption;
  // Typed numbers must lie within the range that the earlier answers leave, because the window
  // holds a larger one at the maximum and the map would then belong to another answer. For
  // example, homeworld-radius 800 on size 3000 is below 3000 / 2 - 100 = 1400.
  const std::vector<Case> cases = {
      {"oldstyle_mode2_seed1234.txt", "oldstyle", {E, E, E, Right, E, E, E}},
      {"oldstyle_mode3_seed1234.txt", "oldstyle", {E, E, E, Right, Right, E}},
      {"oldstyle_mode2_answers_seed1234.txt", "oldstyle", {300, 3000, 25, Right, E, 150, 400}},
      {"oldstyle_answers_seed1234.txt", "oldstyle", {250, 3000, 25, E, 800}},
      {"circle_answers_seed1234.txt", "circle", {300, 1500, 20, 700}},
      {"circleofgalaxies_answers_seed1234.txt", "circle-of-galaxies", {400, 7, 1200, 300}},
      {"centralgalaxy_answers_seed1234.txt", "central-galaxy", {350, 8, 1400, 250, 600}},
      {"spiral_answers_seed1234.txt", "spiral", {333}},
      {"ring_answers_seed1234.txt", "ring", {450, 1800, 900, 5, 1200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fixture);
    const MapData map = RunAnswered(*FindLayout(c.Entry), 1234, c.Answers);
    ExpectFinishedMap(map, c.Fixture);
    ExpectMatchesFixture(Describe(map), c.Fixture);
  }
}

// The window corrects a number that is too large, 9999 to 3000 / 4 = 750, where the answer table
// reports an error. The stored values must show the corrected number.
TEST(GenerationRun, TheDialogKeepsTheValuesItStored) {
  Rig rig;
  rig.Enters(1).Answer(3000).Enters(1);
  rig.backend.ExtendedKey(RightArrow);
  rig.Enters(1).Answer(150).Answer(9999);  // held at the maximum 750
  StoredValues stored;
  EXPECT_EQ(RunGenerator(rig.app, *FindLayout("oldstyle"), &stored), Outcome::Finished);
  EXPECT_EQ(stored.AsOptions(),
            "--planets 500 --size-of-map 3000 --wormholes 10 --homeworlds random --min-border-distance 150 "
            "--min-homeworld-distance 750");
}

TEST(GenerationRun, InvariantsHoldOverManySeeds) {
  for (const LayoutCase& layout : AllLayouts()) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      // The product wraps at 32 bits and spreads the small loop numbers over the whole seed range.
      // The odd factor keeps them distinct.
      const uint32_t s = seed * 2654435761u;
      const Stages stages = RunInStages(layout, s);
      ExpectMixedOntoLayoutPositions(stages);
      ExpectFinishedMap(stages.Final, std::string(layout.Name) + " seed " + std::to_string(s));
      // Stops at the first bad seed, for all layouts, so that one fault does not flood the output.
      if (HasFailure()) return;
    }
  }
}

// The smallest maps leave the most spare slots and the largest shortfalls.
TEST(GenerationRun, InvariantsHoldWithOneHundredPlanets) {
  for (const LayoutCase& layout : AllLayouts()) {
    if (layout.Enters == 0) continue;  // Different Galaxies always has 500
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      // The number of planets is the first field of each layout that has any, so a single answer
      // reaches it.
      const Stages stages = RunInStages(layout, seed * 40503u, {100});
      ASSERT_EQ(stages.Layout.Header.PlanetCount, 100);
      ExpectMixedOntoLayoutPositions(stages);
      // The text names the loop's seed; the run itself used that number times 40503.
      ExpectFinishedMap(stages.Final, std::string(layout.Name) + " N=100 seed " + std::to_string(seed));
      if (HasFailure()) return;
    }
  }
}

TEST(GenerationRun, OldStyleInvariantsHoldForEveryHomeworldMode) {
  // The key script is built by hand below, so the count of Enters stays 0 and only the registry
  // entry is used.
  const LayoutCase layout{"oldstyle", OldStyleLayout, 0, "oldstyle"};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    for (int mode = 1; mode <= 3; ++mode) {
      Rig rig(seed * 69069u);
      // Planets, size and wormholes come before the choice of mode.
      rig.Enters(3);
      for (int i = 1; i < mode; ++i) rig.backend.ExtendedKey(RightArrow);
      // One Enter confirms the mode and the rest answer the fields it brings: a radius for circle,
      // two distances for random, none for symmetrical.
      rig.Enters(mode == 2 ? 3 : mode == 1 ? 2 : 1);
      RunGenerator(rig.app, layout.Info());
      EXPECT_TRUE(rig.AllKeysUsed());
      ExpectFinishedMap(rig.map, "mode " + std::to_string(mode) + " seed " + std::to_string(seed));
    }
  }
}

TEST(GenerationRun, EscDuringTheFineStepsLoadsTheStandardMap) {
  Rig rig;
  // These finish the circle dialog. An Esc queued any earlier would clear a field instead of
  // breaking the run.
  rig.Enters(4);
  rig.backend.Key(Esc).Key('x');  // the break, then the key that closes the message
  for (auto& w : rig.map.Wormholes) w.Mass = 99;
  const Outcome outcome = RunGenerator(rig.app, *FindLayout("circle"));
  EXPECT_TRUE(rig.AllKeysUsed());
  // Loading over a copy of the result must change nothing, which tests the fields the loader
  // writes. The counts are checked separately below.
  MapData expected = rig.map;
  LoadStandardMap(expected);
  EXPECT_EQ(rig.map, expected);
  EXPECT_EQ(rig.map.Header.WormholeCount, 0);
  EXPECT_EQ(rig.map.Header.PlanetCount, 500);
  EXPECT_EQ(outcome, Outcome::UserBreak);
}

TEST(GenerationRun, OtherKeysDuringTheCheckAreReadAndDropped) {
  Rig quiet;
  quiet.Enters(4);
  RunGenerator(quiet.app, *FindLayout("circle"));
  Rig typing;
  typing.Enters(4);
  // Queued behind the Enters, so the dialog does not take them. Both runs use the same seed, so
  // equal maps show that reading these keys neither draws a random number nor skips a step.
  typing.backend.Text("abc").ExtendedKey(0x3C);
  const Outcome outcome = RunGenerator(typing.app, *FindLayout("circle"));
  EXPECT_TRUE(typing.AllKeysUsed());
  EXPECT_EQ(outcome, Outcome::Finished);
  EXPECT_EQ(typing.map, quiet.map);
}

}  // namespace
}  // namespace zv::test

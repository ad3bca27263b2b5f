// Every row of the Layout tab reached through the menu, as a user clicks it: each row must
// run its own layout, so the map it leaves is the golden map of that layout.
#include "tests/generators/GeneratorRig.h"

#include "zenovar/Menu.h"
#include "zenovar/MenuText.h"
#include "generators/GeneratorCore.h"

namespace zv::test {
namespace {

constexpr int MenuX = 560;
constexpr int LayoutHeaderY = 240;  // the lower tab header: from "Map" on to "Layout"

int RowY(int row) { return 273 + 23 * (row - 1) + 10; }

TEST(LayoutMenu, EveryRowRunsItsOwnLayout) {
  struct Case {
    int Row;
    const char* Fixture;
    int Enters;
  };
  const std::vector<Case> cases = {
      {1, "oldstyle_seed1234.txt", 5},          {2, "circle_seed1234.txt", 4},
      {3, "circleofgalaxies_seed1234.txt", 4}, {4, "centralgalaxy_seed1234.txt", 5},
      {5, "differentgalaxies_seed1234.txt", 0}, {6, "spiral_seed1234.txt", 1},
      {7, "ring_seed1234.txt", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fixture);
    Rig rig;
    rig.platform.ShowPointer();
    rig.backend.Click(MenuX, LayoutHeaderY).Click(MenuX, RowY(c.Row));
    rig.Enters(c.Enters);
    // The loop waits for the next click once the run is over; the script ends there.
    EXPECT_THROW(MenuLoop(rig.app), gfx::ScriptExhausted);
    EXPECT_TRUE(rig.AllKeysUsed());
    ExpectMatchesFixture(Describe(rig.map), c.Fixture);
  }
}

TEST(LayoutMenu, TheLastRowLoadsTheStandardMap) {
  Rig rig;
  rig.platform.ShowPointer();
  rig.map.Header.PlanetCount = 123;
  rig.backend.Click(MenuX, LayoutHeaderY).Click(MenuX, RowY(8));
  EXPECT_THROW(MenuLoop(rig.app), gfx::ScriptExhausted);
  MapData expected = rig.map;
  LoadStandardMap(expected);
  EXPECT_EQ(rig.map, expected);
  EXPECT_EQ(rig.app.random.Seed(), 1234u) << "the standard map draws nothing";
}

// The core's registry carries the labels the Layout tab draws.
TEST(LayoutMenu, TheRegistryAndTheMenuShowTheSameLabels) {
  ASSERT_EQ(Layouts().size(), 7u);
  for (std::size_t k = 0; k < Layouts().size(); ++k) EXPECT_EQ(Layouts()[k].MenuLabel, LayoutTabButtons[k]) << k;
}

}  // namespace
}  // namespace zv::test

// "Wormholes manual" driven by scripted keys and clicks: the drawn lines in map units, the
// sign from the ending button, the presets with their random draws, and what is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "EditorTestSupport.h"
#include "zenovar/Editors.h"
#include "generators/Random.h"

namespace zv {
namespace {

using test::ScriptedApp;
constexpr int Left = 0;
constexpr int Right = 1;

struct WormholeEditorTest : ::testing::Test {
  ScriptedApp s;
  void SetUp() override { test::UseElevenPlanetMap(s.app.map); }
  const WormholeRec& Wormhole(int i) const { return s.app.map.Wormholes[i]; }
  uint8_t Pixel(int x, int y) { return s.platform.canvas().GetPixel(x, y); }
};

TEST_F(WormholeEditorTest, TheEndingButtonGivesTheSignAndOnlyPositiveMassGetsAnEndCircle) {
  s.Number(2).Choice(1).Choice(1);
  s.backend.Click(100, 150).MoveTo(200, 150).Press(Left);
  // The pointer is held at x 479 however far right the system pointer goes.
  s.backend.Click(600, 300).MoveTo(350, 400).Press(Right);

  EditWormholesManually(s.app);

  ASSERT_EQ(s.app.map.Header.WormholeCount, 2);
  const WormholeRec& first = Wormhole(1);
  EXPECT_EQ((std::vector<int>{first.X1, first.Y1, first.X2, first.Y2}),
            (std::vector<int>{1418, 2374, 1835, 2374}));
  EXPECT_EQ(first.Mass, 1000);
  EXPECT_EQ(first.Instability.ToDouble(), 0.0);
  const WormholeRec& second = Wormhole(2);
  EXPECT_EQ((std::vector<int>{second.X1, second.Y1, second.X2, second.Y2}),
            (std::vector<int>{3000, 1747, 2461, 1330}));
  EXPECT_EQ(second.Mass, -1000);

  // Start circles for both, an end circle for the left-ended one only.
  EXPECT_EQ(Pixel(100, 148), gfx::Green);
  EXPECT_EQ(Pixel(479, 298), gfx::Green);
  EXPECT_EQ(Pixel(202, 150), gfx::Green);
  EXPECT_EQ(Pixel(350, 402), gfx::Black);
  EXPECT_EQ(Pixel(352, 400), gfx::Black);
  EXPECT_TRUE(s.backend.Empty());

  s.backend.MoveTo(600, 100);
  s.platform.WaitForInput();
  EXPECT_EQ(s.platform.PointerX(), 600);
}

TEST_F(WormholeEditorTest, TheRubberBandIsADottedGreenLineThatLeavesNoTrail) {
  s.Number(1).Choice(1).Choice(1);
  s.backend.Click(100, 100).MoveTo(300, 100).MoveTo(200, 120).MoveTo(100, 220).Press(Left);

  EditWormholesManually(s.app);

  int green = 0;
  for (int y = 104; y <= 216; ++y) green += Pixel(100, y) == gfx::Green;
  EXPECT_GT(green, 40);   // two pixels on, two off
  EXPECT_LT(green, 75);
  // What the earlier lines crossed is as the map view drew it: black, or the blue grid.
  auto untouched = [this](int x, int y) { return Pixel(x, y) == gfx::Black || Pixel(x, y) == gfx::Blue; };
  for (int x = 104; x <= 300; ++x) EXPECT_TRUE(untouched(x, 100)) << x;
  for (int x = 104; x <= 200; ++x) EXPECT_TRUE(untouched(x, 100 + (x - 100) / 5)) << x;
}

TEST_F(WormholeEditorTest, ALineEndedWithoutMovingEndsWhereItStarts) {
  s.Number(1).Choice(1).Choice(1);
  s.backend.Click(0, 0).Press(Left);

  EditWormholesManually(s.app);

  const WormholeRec& w = Wormhole(1);
  EXPECT_EQ((std::vector<int>{w.X1, w.Y1, w.X2, w.Y2}), (std::vector<int>{1000, 3000, 1000, 3000}));
}

struct PresetCase {
  int stability, mass, button;
  std::vector<int> stabilityAnswer;  // typed into "stability * 10"; empty: Enter alone
  double instability;
  int massValue;

  friend void PrintTo(const PresetCase& c, std::ostream* os) {
    *os << "stability " << c.stability << ", mass " << c.mass << (c.button == Left ? ", left" : ", right");
    if (!c.stabilityAnswer.empty()) *os << ", typed " << c.stabilityAnswer[0];
  }
};

class WormholePresets : public WormholeEditorTest,
                        public ::testing::WithParamInterface<PresetCase> {};

TEST_P(WormholePresets, GiveInstabilityAndMass) {
  const PresetCase& c = GetParam();
  s.Number(1).Choice(c.stability).Choice(c.mass);
  s.backend.Click(200, 200).MoveTo(220, 300).Press(c.button);
  if (c.stability == 4) {
    if (c.stabilityAnswer.empty()) s.backend.Key(test::KeyEnter);
    else s.Number(c.stabilityAnswer[0]);
  }

  EditWormholesManually(s.app);

  EXPECT_DOUBLE_EQ(Wormhole(1).Instability.ToDouble(), c.instability);
  EXPECT_EQ(Wormhole(1).Mass, c.massValue);
  // The end circle is green after the dialogs too, and only for a positive mass.
  EXPECT_EQ(Pixel(222, 300) == gfx::Green, c.massValue > 0);
  EXPECT_TRUE(s.backend.Empty());
}

INSTANTIATE_TEST_SUITE_P(Choices, WormholePresets, ::testing::Values(
    PresetCase{1, 2, Left, {}, 0.0, 3000},
    PresetCase{2, 1, Right, {}, 40.0, -1000},
    PresetCase{1, 2, Right, {}, 0.0, -3000},
    PresetCase{4, 1, Left, {}, 0.0, 1000},       // first value 1000: fully stable
    PresetCase{4, 1, Left, {555}, 44.5, 1000},
    PresetCase{4, 1, Left, {0}, 100.0, 1000},
    PresetCase{4, 1, Left, {2000}, 0.0, 1000}));  // held at 1000

TEST_F(WormholeEditorTest, RandomPresetsDrawMassBeforeStabilityForEveryWormhole) {
  s.app.random.SetSeed(12345);
  Random expected(12345);
  s.Number(2).Choice(3).Choice(3);
  s.backend.Click(100, 100).Press(Left).Click(300, 300).Press(Right);

  EditWormholesManually(s.app);

  for (int i = 1; i <= 2; ++i) {
    const int mass = static_cast<int>(expected(2801)) + 200;
    const double instability = 100.0 - std::sqrt(static_cast<double>(expected(10000)));
    EXPECT_EQ(Wormhole(i).Mass, i == 1 ? mass : -mass);
    EXPECT_EQ(Wormhole(i).Instability, SixByteReal::FromDouble(instability));
  }
  EXPECT_EQ(s.app.random.Seed(), expected.Seed());
}

TEST_F(WormholeEditorTest, ManualMassDrawsItsFirstValueEvenWhenAnotherIsTyped) {
  s.app.random.SetSeed(777);
  Random expected(777);
  s.Number(2).Choice(4).Choice(4);
  // Wormhole 1 takes the drawn mass and the first stability; wormhole 2 types both. The
  // mass dialog comes first.
  s.backend.Click(100, 100).Press(Left).Key(test::KeyEnter).Key(test::KeyEnter);
  s.backend.Click(300, 300).Press(Left);
  s.Number(2500).Number(555);

  EditWormholesManually(s.app);

  EXPECT_EQ(Wormhole(1).Mass, static_cast<int>(expected(2801)) + 200);
  EXPECT_EQ(Wormhole(1).Instability.ToDouble(), 0.0);
  expected(2801);
  EXPECT_EQ(Wormhole(2).Mass, 2500);
  EXPECT_DOUBLE_EQ(Wormhole(2).Instability.ToDouble(), 44.5);
  EXPECT_EQ(s.app.random.Seed(), expected.Seed());
}

TEST_F(WormholeEditorTest, ZeroWormholesRemovesAllAndWaitsForNoClick) {
  MapData& map = s.app.map;
  map.Header.WormholeCount = 3;
  for (int i = 1; i <= 3; ++i) map.Wormholes[i] = {1500, 1500, 2500, 2500, SixByteReal::FromDouble(10.0), 1000};
  const auto slotsBefore = map.Wormholes;
  s.Number(0).Choice(1).Choice(1);

  EditWormholesManually(s.app);

  EXPECT_EQ(map.Header.WormholeCount, 0);
  EXPECT_EQ(map.Wormholes, slotsBefore);
  EXPECT_TRUE(s.backend.Empty());
}

TEST_F(WormholeEditorTest, InputGivenBeforeTheEditorStartsIsDiscarded) {
  s.backend.Text("7").Press(Left).Press(Right);
  for (int i = 0; i < 3; ++i) s.platform.WaitForInput();  // now pending
  s.Number(1).Choice(1).Choice(1);
  s.backend.Click(150, 150).Press(Right);

  EditWormholesManually(s.app);

  EXPECT_EQ(s.app.map.Header.WormholeCount, 1);
  EXPECT_EQ(Wormhole(1).X1, 1626);
  EXPECT_EQ(Wormhole(1).Mass, -1000);
}

}  // namespace
}  // namespace zv

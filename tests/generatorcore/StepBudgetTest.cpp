// The step budget that stands in for Esc without a screen: a loop that cannot end stops the
// run with an error naming it, without the fallback an Esc takes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "generators/GeneratorCore.h"
#include "common/StandardMap.h"

namespace zv::test {
namespace {

TEST(StepBudget, ABoxedInOldStylePlacementEndsTheRunNamingTheLoop) {
  // The largest border and distance of a 4000 square: the homeworlds already placed leave
  // the next no room, so the placement refuses position after position.
  const Answers boxedIn = {{"size-of-map", "4000"}, {"homeworlds", "random"},
                           {"min-border-distance", "400"}, {"min-homeworld-distance", "1000"}};
  MapData map;
  const GenerationResult result = GenerateMap(*FindLayout("oldstyle"), 1234, boxedIn, map, {200'000, 1});
  EXPECT_EQ(result.Status, Outcome::OverBudget);
  EXPECT_EQ(result.Loop, EndlessLoop::HomeworldPlacement);
  EXPECT_EQ(result.Error,
            "homeworld-placement: 200000 passes without room for all eleven homeworlds (the distances are too "
            "large for the map)");
  EXPECT_TRUE(result.Messages.empty()) << "no fallback: the distances are not ignored";
  EXPECT_EQ(result.Values.Get("min-homeworld-distance"), 1000);
}

// A full map whose planets all stand on the left or right edge of the square, with the X
// sum a little off its target: the spread takes nothing off, and the fine steps skip every
// planet on the edge, so none can move.
MapData EveryPlanetOnTheEdge() {
  MapData map;
  LoadStandardMap(map);  // its Y sum is on target
  const int32_t offset = TargetSumX() - MaxPlanets * MapCenter;
  for (int32_t size = 1000; size <= 4000; size += 2) {
    const int32_t half = size / 2;
    // k planets on the right edge, the rest on the left: sum = 500 (2000 - half) + k size.
    const int32_t k = MaxPlanets / 2 + (offset + half) / size;
    const int32_t dev = (k - MaxPlanets / 2) * size - offset;
    if (k < 0 || k > MaxPlanets || dev == 0 || std::abs(dev) >= MaxPlanets) continue;
    map.Header.MapSize = static_cast<uint16_t>(size);
    for (int i = 1; i <= MaxPlanets; ++i) map.Planets[i].X = static_cast<uint16_t>(i <= k ? MapCenter + half : MapCenter - half);
    return map;
  }
  ADD_FAILURE() << "no square size gives a small deviation";
  return map;
}

TEST(StepBudget, FineStepsWithNoPlanetInsideEndTheCheckNamingTheLoop) {
  MapData map = EveryPlanetOnTheEdge();
  ASSERT_NE(SumDeviationX(map), 0);
  Random random(1);
  TableQuestions ask({});
  BatchProgress progress({1, 50'000});
  Generation gen{map, random, ask, progress};
  EXPECT_EQ(CheckPlanets(gen), Outcome::OverBudget);
  EXPECT_EQ(progress.Exceeded(), EndlessLoop::FineStepsX);
  EXPECT_EQ(progress.ExceededReason(),
            "fine-steps-x: 50000 steps without reaching the target sum (too few planets inside the map square to "
            "move)");
  EXPECT_EQ(progress.Passes(EndlessLoop::FineStepsY), 0u) << "the check stops at the X pass";
}

TEST(StepBudget, ALoopWithinItsBudgetIsNotStopped) {
  BatchProgress progress({3, 3});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(progress.Ask(EndlessLoop::FineStepsY), Poll::Go);
  EXPECT_EQ(progress.Ask(EndlessLoop::FineStepsX), Poll::Go) << "each loop counts its own passes";
  EXPECT_EQ(progress.Ask(EndlessLoop::FineStepsY), Poll::OverBudget);
  EXPECT_EQ(progress.Exceeded(), EndlessLoop::FineStepsY);
}

}  // namespace
}  // namespace zv::test

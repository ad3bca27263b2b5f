// The generator core on its own, linked without any screen library: every layout run from
// a table of answers with the counting progress gives the golden maps the window gives, and
// the run reports the values its fields stored.
#include <gtest/gtest.h>

#include <thread>

#include "tests/generatorcore/GoldenMaps.h"
#include "generators/GeneratorCore.h"

namespace zv::test {
namespace {

// Runs the generator core without a window and checks its maps and its report. Each run starts
// from a FreshMap, whose header is initialised, and GenerateMap fills it from a layout, a seed and
// a table of answers. The maps are compared with fixture texts, with a repeat from the stored
// values, or with the same runs made on other threads.
MapData FreshMap() {
  MapData map;
  InitMapHeader(map.Header);
  return map;
}

TEST(HeadlessRun, EveryLayoutGivesTheGoldenMapsOfTheWindow) {
  struct Case {
    const char* Layout;
    Answers Given;
    const char* Fixture;
  };
  // An empty table leaves every field at its default. A choice can be answered by its short name,
  // as in "symmetrical", or by its number, as in "2".
  const std::vector<Case> cases = {
      {"oldstyle", {}, "oldstyle_seed1234.txt"},
      {"circle", {}, "circle_seed1234.txt"},
      {"circle-of-galaxies", {}, "circleofgalaxies_seed1234.txt"},
      {"central-galaxy", {}, "centralgalaxy_seed1234.txt"},
      {"different-galaxies", {}, "differentgalaxies_seed1234.txt"},
      {"spiral", {}, "spiral_seed1234.txt"},
      {"ring", {}, "ring_seed1234.txt"},
      {"oldstyle", {{"homeworlds", "random"}}, "oldstyle_mode2_seed1234.txt"},
      {"oldstyle", {{"homeworlds", "symmetrical"}}, "oldstyle_mode3_seed1234.txt"},
      {"oldstyle",
       {{"planets", "300"}, {"size-of-map", "3000"}, {"wormholes", "25"}, {"homeworlds", "2"},
        {"min-border-distance", "150"}, {"min-homeworld-distance", "400"}},
       "oldstyle_mode2_answers_seed1234.txt"},
      {"oldstyle",
       {{"planets", "250"}, {"size-of-map", "3000"}, {"wormholes", "25"}, {"homeworld-radius", "800"}},
       "oldstyle_answers_seed1234.txt"},
      {"circle",
       {{"planets", "300"}, {"map-radius", "1500"}, {"wormholes", "20"}, {"homeworld-radius", "700"}},
       "circle_answers_seed1234.txt"},
      {"circle-of-galaxies",
       {{"planets", "400"}, {"galaxies", "7"}, {"map-radius", "1200"}, {"galaxy-radius", "300"}},
       "circleofgalaxies_answers_seed1234.txt"},
      {"central-galaxy",
       {{"planets", "350"}, {"galaxies", "8"}, {"map-radius", "1400"}, {"galaxy-radius", "250"},
        {"center-radius", "600"}},
       "centralgalaxy_answers_seed1234.txt"},
      {"spiral", {{"planets", "333"}}, "spiral_answers_seed1234.txt"},
      {"ring",
       {{"planets", "450"}, {"map-radius", "1800"}, {"center-radius", "900"}, {"wormholes", "5"},
        {"homeworld-radius", "1200"}},
       "ring_answers_seed1234.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fixture);
    const LayoutInfo* layout = FindLayout(c.Layout);
    // ASSERT leaves the test at once, because the pointer is dereferenced below.
    ASSERT_NE(layout, nullptr);
    MapData map = FreshMap();
    const GenerationResult result = GenerateMap(*layout, 1234, c.Given, map);
    EXPECT_TRUE(result.Ok()) << result.Error;
    // Unasked lists answers whose field never came up, so an answer name in the table that matches
    // no field fails here.
    EXPECT_TRUE(result.Unasked.empty());
    EXPECT_TRUE(result.Messages.empty());
    ExpectMatchesFixture(Describe(map), c.Fixture);
  }
}

TEST(HeadlessRun, StoredValuesRepeatTheRun) {
  MapData map = FreshMap();
  const GenerationResult first = GenerateMap(*FindLayout("circle"), 77, {{"map-radius", "1500"}}, map);
  ASSERT_TRUE(first.Ok());
  // Only map-radius was answered; the other three values are defaults, which are stored as well.
  EXPECT_EQ(first.Values.AsOptions(), "--planets 500 --map-radius 1500 --wormholes 10 --homeworld-radius 500");

  // The stored values as answers give the same map again; a run shares nothing with the last.
  Answers again;
  for (const StoredValue& v : first.Values.All()) again[std::string(v.Name)] = std::to_string(v.Value);
  MapData second = FreshMap();
  ASSERT_TRUE(GenerateMap(*FindLayout("circle"), 77, again, second).Ok());
  EXPECT_EQ(second, map);
}

TEST(HeadlessRun, AChoiceIsStoredWithItsShortName) {
  MapData map = FreshMap();
  const GenerationResult result =
      GenerateMap(*FindLayout("oldstyle"), 5, {{"homeworlds", "3"}, {"homeworld-radius", "700"}}, map);
  ASSERT_TRUE(result.Ok()) << result.Error;
  // The answer "3" comes back as "symmetrical". homeworld-radius is absent because this choice
  // never asks for it; the run still succeeds and reports it in Unasked.
  EXPECT_EQ(result.Values.AsOptions(), "--planets 500 --size-of-map 2000 --wormholes 10 --homeworlds symmetrical");
  EXPECT_EQ(result.Unasked, std::vector<std::string>{"homeworld-radius"}) << "asked only in a circle";
}

// A search runs many generations at once: runs on several threads give the maps one thread
// gives, as nothing is shared between runs.
TEST(HeadlessRun, RunsSideBySideGiveTheSameMapsAsOneAfterAnother) {
  constexpr int Threads = 4;
  constexpr uint32_t SeedsEach = 6;
  auto generate = [](int thread, uint32_t k) {
    // The sum staggers the threads over the layouts: thread 3 with k 5 gives 8 % 7 = 1, the
    // circle. Sums run from 0 to 8, so all seven layouts take part.
    const LayoutInfo& layout = Layouts()[(thread + k) % Layouts().size()];
    MapData map = FreshMap();
    // Seeds differ for every pair as long as SeedsEach stays below 1000: thread 3 with k 5 uses
    // 3005.
    EXPECT_TRUE(GenerateMap(layout, 1000 * thread + k, {}, map).Ok());
    return map;
  };
  // Sized in full before any thread starts, so each thread writes only to its own row and no lock
  // is needed.
  std::vector<std::vector<MapData>> apart(Threads, std::vector<MapData>(SeedsEach));
  std::vector<std::thread> pool;
  // t is captured by value, as the loop changes it while earlier threads are still running.
  for (int t = 0; t < Threads; ++t)
    pool.emplace_back([&, t] {
      for (uint32_t k = 0; k < SeedsEach; ++k) apart[t][k] = generate(t, k);
    });
  // All threads must be joined before apart is read, and before pool is destroyed: destroying a
  // joinable thread ends the program.
  for (std::thread& th : pool) th.join();
  // The reference maps are made here, one after another on the main thread, from the same layouts
  // and seeds.
  for (int t = 0; t < Threads; ++t)
    for (uint32_t k = 0; k < SeedsEach; ++k) EXPECT_EQ(apart[t][k], generate(t, k)) << t << " " << k;
}

TEST(HeadlessRun, TheRegistryListsTheSevenLayoutsInMenuOrder) {
  std::vector<std::string> names;
  for (const LayoutInfo& layout : Layouts()) names.emplace_back(layout.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"oldstyle", "circle", "circle-of-galaxies", "central-galaxy",
                                             "different-galaxies", "spiral", "ring"}));
  EXPECT_EQ(FindLayout("spiral")->Run, SpiralGalaxyLayout);
  // Names are matched with their letter case, and an unknown name gives a null pointer.
  EXPECT_EQ(FindLayout("Spiral"), nullptr);
}

}  // namespace
}  // namespace zv::test

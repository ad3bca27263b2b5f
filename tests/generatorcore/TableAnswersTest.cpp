// Dialog fields answered from a table: what a missing answer stores, the clear error for a
// value the window could not store, the one value of an empty range, choices by short name
// or number; and the field listing of every layout, which needs no run.
#include <gtest/gtest.h>

#include "generators/GeneratorCore.h"

namespace zv::test {
namespace {

// Runs layouts from a table of answers and checks what the result reports: the stored values on
// success, the status and exact error text on a refused answer. Generate gives each call a new map
// and the fixed seed 1234 and drops the map afterwards, so cases share no state and only the
// result counts. The listing tests describe the fields without running anything. The last test
// ties both sides together by comparing the fields a run stored with those the listing promises.
GenerationResult Generate(const char* layout, const Answers& answers) {
  MapData map;
  InitMapHeader(map.Header);
  return GenerateMap(*FindLayout(layout), 1234, answers, map);
}

// The comparison is on the whole option string, so it covers the order of the fields and which
// were asked as well as their values. Old style in circle mode lists homeworld-radius but neither
// of the two distances, and a layout without fields gives an empty string.
TEST(TableAnswers, AMissingAnswerStoresWhatEnterStores) {
  struct Case {
    const char* Layout;
    Answers Given;
    const char* Stored;
  };
  // First values and limits follow the answers before them. For the ring with map-radius 700,
  // center-radius starts at 700 - 400 = 300 and homeworld-radius at (300 + 700) / 2 = 500. For the
  // eight galaxies, 500 * sin(pi / 8) rounds to 191, and 191 - 100 = 91.
  const std::vector<Case> cases = {
      {"circle", {}, "--planets 500 --map-radius 1000 --wormholes 10 --homeworld-radius 500"},
      // The first value 500 lies above the maximum 400 of the small square: Enter stores 400.
      {"oldstyle", {{"size-of-map", "1000"}},
       "--planets 500 --size-of-map 1000 --wormholes 10 --homeworlds circle --homeworld-radius 400"},
      {"ring", {{"map-radius", "700"}},
       "--planets 500 --map-radius 700 --center-radius 300 --wormholes 10 --homeworld-radius 500"},
      // Eight galaxies on a ring of 500 leave a galaxy radius of at most 91, below its minimum.
      {"circle-of-galaxies", {{"galaxies", "8"}, {"map-radius", "500"}},
       "--planets 500 --galaxies 8 --map-radius 500 --galaxy-radius 91"},
      {"different-galaxies", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Layout);
    const GenerationResult result = Generate(c.Layout, c.Given);
    EXPECT_TRUE(result.Ok()) << result.Error;
    EXPECT_EQ(result.Values.AsOptions(), c.Stored);
  }
}

// Unlike a missing answer, which is fitted into the range, a given answer is refused when it does
// not fit. Text that is no plain number, including a negative or empty one, is refused as such
// before any range is mentioned.
TEST(TableAnswers, AValueTheWindowCouldNotStoreIsAnErrorNamingFieldValueAndRange) {
  struct Case {
    const char* Layout;
    Answers Given;
    const char* Error;
  };
  // The range comes from the other answers, not from the first values: homeworld-radius 650 would
  // fit the default map-radius 1000 (100..900) but not 700 (100..600). In the range 100..91 even
  // the printed minimum 100 is refused, because the maximum wins. A name the layout does not have
  // is an error too, not ignored.
  const std::vector<Case> cases = {
      {"circle", {{"map-radius", "3000"}}, "map-radius: 3000 is outside the range 500..2000"},
      {"circle", {{"planets", "99"}}, "planets: 99 is outside the range 100..500"},
      {"circle", {{"map-radius", "700"}, {"homeworld-radius", "650"}},
       "homeworld-radius: 650 is outside the range 100..600"},
      {"circle-of-galaxies", {{"galaxies", "8"}, {"map-radius", "500"}, {"galaxy-radius", "100"}},
       "galaxy-radius: 100 is outside the range 100..91, which allows only 91"},
      {"circle", {{"wormholes", "12a"}}, "wormholes: \"12a\" is not a whole number"},
      {"circle", {{"wormholes", "-1"}}, "wormholes: \"-1\" is not a whole number"},
      {"circle", {{"wormholes", ""}}, "wormholes: \"\" is not a whole number"},
      {"oldstyle", {{"homeworlds", "spiral"}}, "homeworlds: \"spiral\" is none of circle, random, symmetrical (or 1..3)"},
      {"oldstyle", {{"homeworlds", "4"}}, "homeworlds: \"4\" is none of circle, random, symmetrical (or 1..3)"},
      {"circle", {{"radius", "700"}}, "circle has no field radius"},
      {"different-galaxies", {{"planets", "300"}}, "different-galaxies has no field planets"},
  };
  for (const Case& c : cases) {
    // Several cases share the layout circle, so the expected error is what tells them apart in a
    // failure.
    SCOPED_TRACE(c.Error);
    const GenerationResult result = Generate(c.Layout, c.Given);
    EXPECT_EQ(result.Status, Outcome::BadAnswer);
    EXPECT_EQ(result.Error, c.Error);
  }
}

// With eight galaxies on radius 500 the maximum is min(1500, 191 - 100) = 91, below the minimum
// 100. The answer 91 must pass, and the next field must build its own maximum on it.
TEST(TableAnswers, AnEmptyRangeAcceptsItsOneValue) {
  const GenerationResult result =
      Generate("central-galaxy", {{"galaxies", "8"}, {"map-radius", "500"}, {"galaxy-radius", "91"}});
  ASSERT_TRUE(result.Ok()) << result.Error;
  EXPECT_EQ(result.Values.Get("galaxy-radius"), 91);
  EXPECT_EQ(result.Values.Get("center-radius"), 409) << "the first value 500 held at 500 - 91";
}

TEST(TableAnswers, AChoiceTakesItsShortNameOrItsNumber) {
  // Options count from 1, and a name and its number must store the same value. Random also brings
  // in two distance fields, which are left unanswered here and take their first value 0.
  for (const auto& [given, stored] : std::vector<std::pair<const char*, int>>{
           {"circle", 1}, {"random", 2}, {"symmetrical", 3}, {"1", 1}, {"2", 2}, {"3", 3}}) {
    const GenerationResult result = Generate("oldstyle", {{"homeworlds", given}});
    ASSERT_TRUE(result.Ok()) << result.Error;
    EXPECT_EQ(result.Values.Get("homeworlds"), stored) << given;
  }
}

TEST(FieldListing, EveryLayoutListsItsFieldsWithoutRunning) {
  // Each line holds the name, the quoted prompt, the range or the options, the first value and,
  // for some fields, the condition for asking. Limits that depend on other fields appear as
  // formulas, since no answers exist yet. The order of layouts does not matter in this map, but
  // the order of fields within one does.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"oldstyle",
       {"planets  \"#planets\"  100..500  first 500",
        "size-of-map  \"size of map\"  1000..4000  first 2000",
        "wormholes  \"#wormholes\"  0..50  first 10",
        "homeworlds  \"homeworlds\"  1 circle | 2 random | 3 symmetrical  first 1",
        "homeworld-radius  \"homeworld radius\"  100..size-of-map / 2 - 100  first 500  when homeworlds = circle",
        "min-border-distance  \"min hw-border dist\"  0..size-of-map / 10  first 0  when homeworlds = random",
        "min-homeworld-distance  \"min homeworld dist\"  0..size-of-map / 4  first 0  when homeworlds = random"}},
      {"circle",
       {"planets  \"#planets\"  100..500  first 500", "map-radius  \"map radius\"  500..2000  first 1000",
        "wormholes  \"#wormholes\"  0..50  first 10",
        "homeworld-radius  \"homeworld radius\"  100..map-radius - 100  first 500"}},
      {"circle-of-galaxies",
       {"planets  \"#planets\"  100..500  first 500", "galaxies  \"#galaxies\"  5..11  first 6",
        "map-radius  \"map radius\"  500..1900  first 1500",
        "galaxy-radius  \"galaxy radius\"  100..min(2000 - map-radius, round(map-radius * sin(pi / galaxies)) - 100)"
        "  first min(2000 - map-radius, round(map-radius * sin(pi / galaxies)) - 100)"}},
      {"central-galaxy",
       {"planets  \"#planets\"  100..500  first 500", "galaxies  \"#galaxies\"  5..11  first 6",
        "map-radius  \"map radius\"  500..1900  first 1500",
        "galaxy-radius  \"galaxy radius\"  100..min(2000 - map-radius, round(map-radius * sin(pi / galaxies)) - 100)"
        "  first min(2000 - map-radius, round(map-radius * sin(pi / galaxies)) - 100)",
        "center-radius  \"center radius\"  100..map-radius - galaxy-radius  first 500"}},
      {"different-galaxies", {}},
      {"spiral", {"planets  \"#planets\"  100..500  first 500"}},
      {"ring",
       {"planets  \"#planets\"  100..500  first 500", "map-radius  \"map radius\"  500..2000  first 1000",
        "center-radius  \"center radius\"  100..map-radius - 100  first map-radius - 400",
        "wormholes  \"#wormholes\"  0..50  first 10",
        "homeworld-radius  \"homeworld radius\"  center-radius..map-radius  first (center-radius + map-radius) / 2"}},
  };
  // Equal counts, together with at() throwing on an unknown name, catch a layout that stands on
  // one side only.
  ASSERT_EQ(Layouts().size(), expected.size());
  for (const LayoutInfo& layout : Layouts()) {
    std::vector<std::string> lines;
    for (const Field* field : layout.Fields) lines.push_back(DescribeField(*field));
    EXPECT_EQ(lines, expected.at(std::string(layout.Name))) << layout.Name;
  }
}

// What a run stores is what the listing promises: for every layout and every mode, the
// fields asked are the listed ones whose condition holds, in the listed order.
TEST(FieldListing, ARunAsksTheListedFieldsInOrder) {
  for (const LayoutInfo& layout : Layouts()) {
    for (const char* mode : {"circle", "random", "symmetrical"}) {
      Answers answers;
      const bool hasModes = !layout.Fields.empty() && layout.Name == "oldstyle";
      // Only old style has this field; giving it to another layout would end the run with a bad
      // answer.
      if (hasModes) answers["homeworlds"] = mode;
      MapData map;
      const GenerationResult result = GenerateMap(layout, 9, answers, map);
      ASSERT_TRUE(result.Ok()) << result.Error;
      std::vector<std::string_view> asked, listed;
      for (const StoredValue& v : result.Values.All()) asked.push_back(v.Name);
      for (const Field* field : layout.Fields) {
        // The condition is matched as text, so its spelling in the field must be exactly this. For
        // random, the four unconditional fields and both distances are expected; for symmetrical,
        // only the first four.
        const std::string condition = "homeworlds = " + std::string(mode);
        if (field->AskedWhen.empty() || field->AskedWhen == condition) listed.push_back(field->Name);
      }
      EXPECT_EQ(asked, listed) << layout.Name << " " << mode;
      // Without a homeworlds field the other two modes would repeat the same run.
      if (!hasModes) break;
    }
  }
}

}  // namespace
}  // namespace zv::test

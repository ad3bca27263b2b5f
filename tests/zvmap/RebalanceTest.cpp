// zvmap rebalance: planets and wormholes untouched byte for byte, the moves recorded in the
// JSON map beside its recipe, the same bytes from the same run, the printed lines that make
// the result again, a map it cannot improve written unchanged, and its usage errors.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/HostFiles.h"
#include "tests/common/TempDir.h"
#include "tests/zvmap/ZvmapRun.h"
#include "zvmap/JsonMap.h"
#include "zvmap/MapSource.h"

namespace zv::test {
namespace {

// Splits at white space and knows no quoting, so the printed commands can be run again only while
// their paths contain no blanks.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The lines after "reproduce with:", each without its "zvmap".
std::vector<std::vector<std::string>> ReproducingLines(const std::string& out) {
  std::vector<std::vector<std::string>> lines;
  // 16 is the length of "reproduce with:" plus its newline, so reading starts at the first
  // command. The heading must be present, and all that follows it to the end of the text is taken
  // as commands.
  std::istringstream in(out.substr(out.find("reproduce with:\n") + 16));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> words = Words(line);
    // at() throws on an empty line, so a blank line among the commands fails the test instead of
    // being skipped.
    EXPECT_EQ(words.at(0), "zvmap") << line;
    // Leaves out the program name, which makes each entry ready to hand to Zvmap as arguments.
    lines.push_back({words.begin() + 1, words.end()});
  }
  return lines;
}

TEST(Rebalance, MovesOnlyHomeworldsAndSaysHowToMakeItAgain) {
  TempDir dir;
  const std::string in = (dir.path() / "map.json").string();
  const std::string out = (dir.path() / "fair.json").string();
  // The input is a generated map, so it carries a recipe. That recipe is what later lets the
  // printed lines start from nothing instead of from this file.
  ASSERT_EQ(Zvmap({"generate", "circle", "--seed", "0x0136D136", "--json", in}).code, 0);
  const ZvmapRun run = Zvmap({"rebalance", in, "-o", out});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "wrote " + out + "\n");
  // rfind with position 0 can match only at the start, so this is a prefix test; the scores that
  // follow are not pinned.
  EXPECT_EQ(run.out.rfind("score by near-territory,safe-200,safe-300,reach-200,reach-300: ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("moved:\n  race "), std::string::npos) << run.out;

  auto before = zvmap::LoadMapSource(in);
  auto after = zvmap::LoadMapSource(out);
  ASSERT_TRUE(before && after);
  const MapData& a = before.value().map;
  const MapData& b = after.value().map;
  // Compared in encoded form, so any change to what the host files hold about planets or wormholes
  // shows up.
  EXPECT_EQ(EncodePlanetFile(a), EncodePlanetFile(b));
  EXPECT_EQ(EncodeWormholeFile(a), EncodeWormholeFile(b));
  // Guards the loop below: without a real move, the checks on the recorded moves could pass on an
  // empty list.
  EXPECT_NE(a.Header.Homeworld, b.Header.Homeworld);
  EXPECT_EQ(after.value().recipe, before.value().recipe);
  ASSERT_TRUE(after.value().rebalanced);
  // Ties the record to the maps: for each move, the input must hold "from" at that race's index
  // and the output "to".
  for (const fair::HomeworldMove& m : after.value().rebalanced->moves) {
    EXPECT_EQ(a.Header.Homeworld[m.race], m.from);
    EXPECT_EQ(b.Header.Homeworld[m.race], m.to);
  }
  // The JSON map reads back to the same bytes.
  EXPECT_EQ(zvmap::EncodeJsonMap(after.value()), ReadAll(out));

  // The same run gives the same bytes, and the printed lines make them from nothing.
  const std::string first = ReadAll(out);
  // Runs again over the existing output. The printed text must match first, then the bytes, so
  // neither may depend on time or chance.
  ASSERT_EQ(Zvmap({"rebalance", in, "-o", out}).out, run.out);
  EXPECT_EQ(ReadAll(out), first);
  // With both files gone, the first printed line has to make the input again and the second has to
  // rebalance it into the output. A line that relied on an old file would fail here.
  std::filesystem::remove(in);
  std::filesystem::remove(out);
  const auto lines = ReproducingLines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0][0], "generate");
  // The order matters: rebalance reads what generate has just written.
  for (const auto& line : lines) ASSERT_EQ(Zvmap(line).code, 0);
  EXPECT_EQ(ReadAll(out), first);
}

TEST(Rebalance, AMapItCannotImproveIsWrittenUnchanged) {
  TempDir dir;
  // The trailing slash makes this a game directory by name, since nothing exists there yet from
  // which the kind could be told.
  const std::string out = (dir.path() / "game").string() + "/";
  const ZvmapRun run = Zvmap({"rebalance", "standard", "-o", out, "--radius", "0"});
  ASSERT_EQ(run.code, 0) << run.err;
  // Finding no improvement is a success: the command still exits with 0 and still writes its
  // output.
  EXPECT_NE(run.out.find("no move raises the score: the map is written unchanged\n"), std::string::npos) << run.out;
  // Not from a recipe: the line repairs the input itself.
  EXPECT_NE(run.out.find("reproduce with:\n  zvmap rebalance standard -o " + out + " --radius 0 --budget "),
            std::string::npos)
      << run.out;
  auto standard = zvmap::LoadMapSource("standard");
  auto written = zvmap::LoadMapSource(out);
  ASSERT_TRUE(standard && written);
  // Homeworlds are compared separately below, because rebalancing could change them while planets
  // stay the same.
  EXPECT_EQ(EncodePlanetFile(written.value().map), EncodePlanetFile(standard.value().map));
  EXPECT_EQ(written.value().map.Header.Homeworld, standard.value().map.Header.Homeworld);
}

TEST(Rebalance, WithoutAnOutputTheMapGoesToStandardOutput) {
  const ZvmapRun run = Zvmap({"rebalance", "standard"});
  ASSERT_EQ(run.code, 0) << run.err;
  // Decoding the whole of standard output shows that nothing but the map was printed there; one
  // extra line of score would break the JSON.
  auto map = zvmap::DecodeJsonMap(run.out);
  ASSERT_TRUE(map) << map.failure().Line();
  // A record of the rebalancing is kept even though the map did not come from a recipe.
  EXPECT_TRUE(map.value().rebalanced);
  // The map occupies standard output, so the score and the commands move to standard error. The
  // printed command spells out "-o -" and the radius of 150, neither of which was typed.
  EXPECT_EQ(run.err.rfind("score by ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("reproduce with:\n  zvmap rebalance standard -o - --radius 150 "), std::string::npos) << run.err;
}

TEST(Rebalance, UsageErrors) {
  // err is only the beginning of the message, so the explanation after it can be reworded without
  // touching the table.
  struct Case { std::vector<std::string> args; std::string err; };
  const std::vector<Case> cases = {
      {{"rebalance", "standard", "-o", "x.txt"}, "zvmap: x.txt: cannot tell the kind from the name"},
      {{"rebalance", "standard", "-o", "x.json", "--budget", "0"}, "zvmap: rebalance: --budget: "},
      {{"rebalance", "standard", "-o", "x.json", "--by", "safe-300,nowhere"}, "zvmap: rebalance --by: \"nowhere\""},
      {{"rebalance", "standard", "-o", "x.json", "--margin", "11"}, "zvmap: rebalance --margin: 11 is not"},
  };
  for (const Case& c : cases) {
    const ZvmapRun run = Zvmap(c.args);
    // Code 2 covers a bad output name as well as a bad option value, and standard output stays
    // empty, so a script never takes part of a map for a result.
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace zv::test

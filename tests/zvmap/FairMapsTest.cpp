// zvmap report, render --territory and search: the report of the standard map as pinned,
// the territory picture, a search the same for every --jobs, shards merged into one search
// and shards refused, the best map written, and the usage errors.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/FairnessReport.h"
#include "common/HostFiles.h"
#include "common/Seeds.h"
#include "platform/png/PngWriter.h"
#include "tests/common/TempDir.h"
#include "tests/zvmap/ZvmapRun.h"
#include "generators/GeneratorCore.h"
#include "zvmap/MapPicture.h"
#include "zvmap/MapSource.h"

namespace zv::test {
namespace {

using fair::Json;

// Reads in binary so that line ends stay as stored. A fixture that cannot be opened gives an empty
// string, which then shows as a mismatch with the report.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ZV_FIXTURE_DIR) + "/analysis/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a command that must succeed and hands back its output. Messages such as "wrote ..." go to
// standard error, so a caller that expects one passes it as err. The checks are EXPECT because
// ASSERT can only be used in a function that returns void.
ZvmapRun Ok(const std::vector<std::string>& args, const std::string& err = "") {
  ZvmapRun run = Zvmap(args);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, err);
  return run;
}

// The directory is given without a slash at its end, even where the command was given one, as the
// message has a single slash before each name.
std::string WroteHostFiles(const std::string& dir) {
  return "wrote " + dir + "/XYPLAN.DAT, " + dir + "/HOMEWRLD.INI, " + dir + "/WORMHOLE.TXT\n";
}

TEST(Report, TheStandardMapAsTextAndAsJson) {
  EXPECT_EQ(Ok({"report", "standard"}).out, Fixture("standard_report.txt"));
  EXPECT_EQ(Ok({"report", "standard", "--json"}).out, Fixture("standard_report.json"));
  // 50 is given twice but gets one column of each kind, in the order of its first appearance.
  const std::string text = Ok({"report", "standard", "--reach", "50,300,50"}).out;
  EXPECT_NE(text.find("rival  rivals-50  rivals-300  reach-50  reach-300"), std::string::npos) << text;
  // The options given must show in the explanations: margin 2 is printed as 2.00, and --near 0,100
  // as full to 0 and none from 100.
  const std::string scored = Ok({"report", "standard", "--by", "territory,rival", "--margin", "2", "--near", "0,100"}).out;
  EXPECT_NE(scored.find("safe-R: nearer than any other homeworld by 2.00; near-territory: full to 0, none from 100\n"),
            std::string::npos)
      << scored;
  EXPECT_NE(scored.find("score by territory,rival: 0.20\n"), std::string::npos) << scored;
}

TEST(Report, UsageErrorsAndFailures) {
  struct Case { std::vector<std::string> args; int code; std::string err; };
  // The values sit close to what is allowed: 300,300 fails because R1 must be below R2, not equal
  // to it. Each text is only the beginning of the message expected.
  const std::vector<Case> cases = {
      {{"report", "standard", "--reach", "100001"}, 2, "zvmap: report: --reach: "},
      {{"report", "standard", "--reach", "-5"}, 2, "zvmap: report: --reach: "},
      {{"report", "/nonexistent/map.zvr"}, 1, "zvmap: /nonexistent/map.zvr: "},
      {{"report", "standard", "--by", "territory,worm"}, 2, "zvmap: report --by: \"worm\" is not a measure"},
      {{"report", "standard", "--margin", "0.99"}, 2, "zvmap: report --margin: 0.99 is not a margin"},
      {{"report", "standard", "--near", "300,300"}, 2, "zvmap: report --near: R1,R2 with R1 below R2"},
  };
  for (const Case& c : cases) {
    const ZvmapRun run = Zvmap(c.args);
    EXPECT_EQ(run.code, c.code) << run.err;
    // rfind with position 0 can match only at the very start, so this tests for a prefix without
    // searching the rest of the message.
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(Render, TerritoryIsTheWindowsPictureScaled) {
  TempDir dir;
  const std::string out = (dir.path() / "territory.png").string();
  Ok({"render", "standard", "--territory", "--scale", "2", "-o", out}, "wrote " + out + "\n");
  auto standard = zvmap::LoadMapSource("standard");
  ASSERT_TRUE(standard);
  // The picture is 480 a side at scale 1, so scale 2 gives 960 by 960. Expected and actual bytes
  // come from the same encoder, so the test compares what is drawn and needs no stored PNG.
  const auto expected = gfx::EncodePng(zvmap::DrawTerritoryArea(standard.value().map, 2), 960, 960);
  ASSERT_TRUE(expected);
  EXPECT_EQ(dir.Read("territory.png"), std::string(expected->begin(), expected->end()));
  // --no-wormholes does not go with --territory and counts as a usage error, hence code 2.
  EXPECT_EQ(Zvmap({"render", "standard", "--territory", "--no-wormholes", "-o", out}).code, 2);
}

// The common start of the searches below. The layout has to follow "search" directly, and the
// options are added after it by With.
const std::vector<std::string> Circle = {"search", "circle", "--planets", "200", "--keep", "4"};

// Works on its own copy of args, so Circle and the other shared lists stay the same from one call
// to the next.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(Search, TheSameForEveryNumberOfJobs) {
  // The range runs over the end of the 32-bit seeds: 256 seeds from 0xFFFFFF00 to 0xFFFFFFFF, then
  // 144 from 0 to 0x8F, together 400. JSON is compared because it also holds the exact scores,
  // which the rounded text could hide.
  const std::string one = Ok(With(Circle, {"--from", "0xFFFFFF00", "--count", "400", "--jobs", "1", "--json"})).out;
  const std::string eight = Ok(With(Circle, {"--from", "0xFFFFFF00", "--count", "400", "--jobs", "8", "--json"})).out;
  EXPECT_EQ(one, eight);
  // 4294967040 is 0xFFFFFF00 in decimal, so both ways of writing a seed must give the same range.
  const std::string text = Ok(With(Circle, {"--from", "4294967040", "--count", "400", "--jobs", "3"})).out;
  // Pins the heading with the default measures, margin and distances, but not the ranked lines
  // below it.
  EXPECT_EQ(text.rfind("search: circle --planets 200, seeds 0xFFFFFF00 to 0x0000008F (400 seeds), by "
                       "near-territory,safe-200,safe-300,reach-200,reach-300 (margin 1.25, near-territory 150..350)\n"
                       "400 maps measured, 0 stopped at the batch budget\n\n"
                       "rank  score  seed        reproduce with\n",
                       0),
            0u)
      << text;
}

TEST(Search, FourShardsMergeIntoOneSearchAndTheBestMapIsWritten) {
  TempDir dir;
  // Each shard begins where the one before ends: 1000 + 30 = 1030, + 100 = 1130, + 1 = 1131, + 69
  // = 1200. Together they are the 200 seeds of the whole search, and the shard of one seed has
  // fewer maps than --keep asks for.
  const std::vector<std::pair<std::string, std::string>> shards = {
      {"1000", "30"}, {"1030", "100"}, {"1130", "1"}, {"1131", "69"}};
  std::vector<std::string> merge = {"search", "--merge"};
  for (const auto& [from, count] : shards) {
    const std::string name = (dir.path() / ("shard-" + from + ".json")).string();
    // The stream is a temporary that closes at the end of this statement, so the shard is complete
    // on disk before the merge reads it.
    std::ofstream(name) << Ok(With(Circle, {"--from", from, "--count", count, "--jobs", "2", "--json"})).out;
    merge.push_back(name);
  }
  // Entries 0 and 1 are the words "search" and "--merge", so this exchanges the first and the
  // third shard.
  std::swap(merge[2], merge[4]);  // any order
  const std::string whole = (dir.path() / "whole").string();
  const std::string merged = (dir.path() / "merged").string();
  // One side writes with --out and no slash, the other with -o and a slash. Both must give the
  // same JSON, which therefore cannot depend on where the maps were written.
  EXPECT_EQ(Ok(With(merge, {"--json", "--out", merged}), WroteHostFiles(merged)).out,
            Ok(With(Circle, {"--from", "1000", "--count", "200", "--json", "-o", whole + "/"}), WroteHostFiles(whole)).out);
  EXPECT_EQ(Ok(merge).out, Ok(With(Circle, {"--from", "1000", "--count", "200"})).out);

  // The best map is the map of the best line.
  const std::string text = Ok(With(Circle, {"--from", "1000", "--count", "200"})).out;
  // The first such line is the best one, as the ranking starts with it.
  const std::size_t line = text.find("zvmap generate ");
  ASSERT_NE(line, std::string::npos);
  // "--seed " is 7 characters long and the seed 10, 0x and eight hex digits: seed 1000 would be
  // 0x000003E8. stoul with base 16 accepts the 0x.
  const std::string seed = text.substr(text.find("--seed ", line) + 7, 10);
  MapData best;
  InitMapHeader(best.Header);
  // Must agree with --planets 200 in Circle, or the map made here would be another one than the
  // search measured.
  Answers answers{{"planets", "200"}};
  ASSERT_TRUE(GenerateMap(*FindLayout("circle"), static_cast<uint32_t>(std::stoul(seed, nullptr, 16)), answers, best).Ok());
  for (const std::string& out : {whole, merged}) {
    std::ifstream in(out + "/XYPLAN.DAT", std::ios::binary);
    const std::string planets{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto expected = EncodePlanetFile(best);
    EXPECT_EQ(planets, std::string(expected.begin(), expected.end())) << out;
  }
}

TEST(Search, ShardsThatDoNotBelongTogetherAreRefused) {
  TempDir dir;
  // Writes a real shard under the given name and returns its path. Ok checks that the search
  // behind it ran without a message, so a refusal later on is about the merge.
  auto shard = [&](const std::string& name, const std::vector<std::string>& args) {
    const std::string path = (dir.path() / name).string();
    std::ofstream(path) << Ok(With(args, {"--json", "--jobs", "2"})).out;
    return path;
  };
  const std::string a = shard("a.json", With(Circle, {"--from", "0", "--count", "20"}));
  // Seeds 10 to 29 against 0 to 19 of the first shard, so 10 to 19 are in both.
  const std::string overlapping = shard("b.json", With(Circle, {"--from", "10", "--count", "20"}));
  // Seeds 20 to 39 follow the first shard without overlap, which leaves the measures as the only
  // difference to refuse.
  const std::string rival = shard("c.json", With(Circle, {"--from", "20", "--count", "20", "--by", "rival"}));
  dir.Write("d.json", std::string("{\"format\": \"zenovar-search\"}"));
  dir.Write("e.json", std::string("not json"));
  struct Case { std::vector<std::string> files; std::string err; };
  // The first shard is good in each case, so the fault lies in the second file or in how the two
  // fit together. d.json has the right format but no version, and none.json is never written.
  const std::vector<Case> cases = {
      {{a, overlapping}, "zvmap: search --merge: " + a + " and " + overlapping + " overlap: seeds 0x00000000 to "
                         "0x00000013 (20 seeds) and seeds 0x0000000A to 0x0000001D (20 seeds)\n"},
      {{a, rival}, "zvmap: search --merge: " + a + " and " + rival +
                       " differ in --by (near-territory,safe-200,safe-300,reach-200,reach-300 and rival)\n"},
      {{a, (dir.path() / "d.json").string()}, "zvmap: " + (dir.path() / "d.json").string() + ": version: missing\n"},
      {{a, (dir.path() / "e.json").string()}, "zvmap: " + (dir.path() / "e.json").string() + ": is not JSON\n"},
      {{a, (dir.path() / "none.json").string()}, "zvmap: " + (dir.path() / "none.json").string() + ": cannot be read\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"search", "--merge"};
    args.insert(args.end(), c.files.begin(), c.files.end());
    const ZvmapRun run = Zvmap(args);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

// Nothing a shard says is taken on trust: each kept map is made again and measured.
TEST(Search, ForgedShardsAreRefused) {
  TempDir dir;
  // Seeds 500 to 539, and the other shard goes on from 540 to 579. The two would fit together, so
  // a refusal comes from the forged entry.
  const Json good = Json::parse(Ok(With(Circle, {"--from", "500", "--count", "40", "--json"})).out);
  const std::string other = (dir.path() / "other.json").string();
  std::ofstream(other) << Ok(With(Circle, {"--from", "540", "--count", "40", "--json"})).out;
  const std::string seed = FormatSeed(good["best"][0]["seed"].get<uint32_t>());
  struct Case { const char* name; std::function<void(Json&)> forge; std::string err; };
  const std::vector<Case> cases = {
      {"a forged score",
       [](Json& j) {
         // Sets each exact measure to 1/1 and the score to 1, so the forged numbers agree with
         // each other and only measuring the map again shows the difference. The expected text
         // stops at the bracket, before the real score.
         for (Json& b : j["best"][0]["scoreExact"]) b = Json{{"num", 1}, {"den", 1}, {"squared", false}};
         j["best"][0]["score"] = 1;
       },
       "seed " + seed + ": the score recorded (1.00) is not the map's ("},
      {"a forged line",
       [](Json& j) { j["best"][0]["line"] = "zvmap generate circle --seed 0x1 \x1b[2J"; },
       "seed " + seed + ": the line recorded is not the one that makes the map\n"},
      {"a forged seed",
       [](Json& j) {
         // Another seed of the range with the score and line of the best.
         const uint64_t place = j["best"][0]["place"].get<uint64_t>() == 0 ? 1 : 0;
         // Takes place 0, or 1 if the best map is at 0, so the seed always changes. Place and seed
         // must agree as seed = 500 + place, which gives 0x000001F4 or 0x000001F5; the prefix
         // expected below fits both.
         j["best"][0]["place"] = place;
         j["best"][0]["seed"] = 500 + place;
       },
       "seed 0x000001F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case forges its own copy, so that one change does not carry over into the next.
    Json forged = good;
    c.forge(forged);
    const std::string path = (dir.path() / "forged.json").string();
    std::ofstream(path) << forged.dump(2);
    const ZvmapRun run = Zvmap({"search", "--merge", path, other});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err.rfind("zvmap: " + path + ": " + c.err, 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(Search, RebalancedSearchesMergeAndTheirRepairIsCheckedToo) {
  TempDir dir;
  const std::vector<std::string> repaired = With(Circle, {"--rebalance", "--radius", "250"});
  const std::string a = (dir.path() / "a.json").string(), b = (dir.path() / "b.json").string();
  // Seeds 300 to 329 here and 330 to 359 in b, together the 60 seeds of the whole search.
  std::ofstream(a) << Ok(With(repaired, {"--from", "300", "--count", "30", "--json"})).out;
  std::ofstream(b) << Ok(With(repaired, {"--from", "330", "--count", "30", "--json"})).out;
  const std::string whole = Ok(With(repaired, {"--from", "300", "--count", "60"})).out;
  EXPECT_EQ(Ok({"search", "--merge", a, b}).out, whole);
  EXPECT_NE(whole.find("rank  score  rebalanced  seed"), std::string::npos) << whole;

  // A repaired score that is not the repair's is refused.
  Json forged = Json::parse(ReadAll(a));
  // Only the measures of the repaired map are forged; the score before the repair stays as
  // recorded, so the message has to name the rebalanced one.
  for (Json& balance : forged["best"][0]["rebalancedScoreExact"]) balance = Json{{"num", 1}, {"den", 1}, {"squared", false}};
  std::ofstream(a) << forged.dump();
  const ZvmapRun run = Zvmap({"search", "--merge", a, b});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find(": the rebalanced score recorded is not the repaired map's ("), std::string::npos) << run.err;
}

TEST(Search, UsageErrors) {
  const std::string layouts = "oldstyle, circle, circle-of-galaxies, central-galaxy, different-galaxies, spiral, ring";
  struct Case { std::vector<std::string> args; std::string err; };
  // a.json is never written here, yet its cases end with a usage error: the arguments are checked
  // before a shard is opened. 0x100000000 is 4294967296, one above the largest seed, and
  // --homeworld-radius depends on the answer given to --homeworlds.
  const std::vector<Case> cases = {
      {{"search"}, "zvmap: search: a layout or --merge is needed: " + layouts + "\n"},
      {{"search", "square"}, "zvmap: search: square is not a layout: " + layouts + " (see zvmap search --help)\n"},
      {{"search", "circle", "--planets", "900", "--count", "5"}, "zvmap: --planets: 900 is outside the range 100..500\n"},
      {{"search", "circle", "--homeworlds", "random", "--count", "5"},
       "zvmap: search circle: --homeworlds is not an option here (see zvmap search circle --help)\n"},
      {{"search", "oldstyle", "--homeworlds", "random", "--homeworld-radius", "300", "--count", "5"},
       "zvmap: --homeworld-radius: these answers do not ask it (asked when homeworlds = circle)\n"},
      {{"search", "circle", "--by", "safe-300,wormhole,safe-300"}, "zvmap: search --by: safe-300 is given twice\n"},
      {{"search", "circle", "--near", "200,100"}, "zvmap: search --near: R1,R2 with R1 below R2\n"},
      {{"search", "circle", "--rebalance", "--radius", "100001"},
       "zvmap: search circle: --radius: 100001 is outside 0..100000 (see zvmap search circle --help)\n"},
      {{"search", "circle", "--from", "0x100000000"},
       "zvmap: search --from: 0x100000000 is not a seed from 0 to 4294967295 (or 0x0 to 0xFFFFFFFF)\n"},
      {{"search", "--merge", "a.json", "--count", "5"}, "zvmap: search: --count is not an option here (see zvmap search --help)\n"},
      {{"search", "circle", "--merge", "a.json"},
       "zvmap: search circle: --merge is not an option here (see zvmap search circle --help)\n"},
      {{"search", "--merge", "a.json", "circle"}, "zvmap: search --merge: takes shards, not a layout (circle)\n"},
  };
  for (const Case& c : cases) {
    const ZvmapRun run = Zvmap(c.args);
    EXPECT_EQ(run.code, 2) << c.err;
    EXPECT_EQ(run.err, c.err);
  }
  // No seeds at all, one more than the 4294967296 seeds there are, and something that is no
  // number.
  for (const char* count : {"0", "4294967297", "x"}) EXPECT_EQ(Zvmap({"search", "circle", "--count", count}).code, 2);
}

TEST(Search, RunsThatStopAtTheBudgetAreCountedAndSkippedAndTheLoopIsNamed) {
  // Old Style's random homeworlds with the largest border and distance of a 4000 square are
  // boxed in: these seeds do not end by themselves (a few others do, so the range is fixed).
  const ZvmapRun run = Ok({"search", "oldstyle", "--homeworlds", "random", "--size-of-map", "4000",
                           "--min-homeworld-distance", "1000", "--min-border-distance", "400", "--from", "1234",
                           "--count", "3"},
                          "zvmap: search oldstyle: 3 of 3 runs stopped at the batch budget in homeworld-placement (no "
                          "room for all eleven homeworlds): lower --min-homeworld-distance or --min-border-distance\n");
  // Ok has already checked for exit code 0 and the complete warning, so a search in which no run
  // gives a map still counts as a success. The count of stopped runs must also stand in the output
  // itself.
  EXPECT_NE(run.out.find("0 maps measured, 3 stopped at the batch budget\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace zv::test

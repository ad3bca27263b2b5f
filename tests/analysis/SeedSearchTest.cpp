// The seed search: the same result for every number of threads, shards that merge into one
// search, shards that must not merge, runs that stop at the budget or fail, and shard files
// that are read without trusting them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analysis/SearchRecord.h"
#include "analysis/SeedSearch.h"
#include "common/GenerationRecipe.h"
#include "generators/GeneratorCore.h"

namespace zv::fair {
namespace {

// A headless Circle run with its first answers.
SeedRun CircleRun(uint32_t seed) {
  SeedRun run;
  InitMapHeader(run.map.Header);
  const GenerationResult result = GenerateMap(*FindLayout("circle"), seed, {}, run.map);
  // EXPECT is used because ASSERT can't stand in a function that returns a value.
  EXPECT_TRUE(result.Ok()) << result.Error;
  // The line carries the answers that were actually used, so it names the run completely and can
  // be compared between searches.
  run.line = "zvmap generate circle --seed " + FormatSeed(seed) + " " + result.Values.AsOptions();
  return run;
}

// Runs a search and puts its outcome into a record together with the options it was run with. The
// outcome does not carry those options, so by, keep and range must be given to both sides alike; a
// difference would make records that describe another search.
SearchRecord Search(SearchRange range, int jobs, const GenerateSeed& generate = CircleRun, int keep = 6,
                    std::vector<MeasureId> by = DefaultScore()) {
  SearchOptions o;
  o.range = range;
  o.by = by;
  o.keep = keep;
  o.jobs = jobs;
  const SearchOutcome outcome = RunSearch(o, generate);
  EXPECT_FALSE(outcome.error);
  SearchRecord r;
  r.layout = "circle";
  r.by = by;
  r.keep = keep;
  r.range = range;
  r.best = outcome.best;
  r.measured = outcome.measured;
  r.stopped = outcome.stopped;
  return r;
}

SearchRecord ThroughJson(const SearchRecord& r) {
  std::string error;
  // The document is written out as text and parsed again, so the record goes through everything a
  // shard file would.
  const auto back = ParseSearchJson(Json::parse(SearchJson(r).dump()), error);
  EXPECT_TRUE(back) << error;
  return back ? *back : SearchRecord{};
}

TEST(SeedSearch, TheSameResultForEveryNumberOfJobs) {
  // The first 64 places run up to seed 0xFFFFFFFF and the other 96 are seeds 0 to 95, so order by
  // place and order by seed differ.
  const SearchRange range{0xFFFFFFC0u, 160};  // wraps round past seed 0
  const std::string one = SearchJson(Search(range, 1)).dump();
  // Comparing the whole JSON text also catches a difference in the order of the best maps or in
  // the counts.
  for (int jobs : {2, 8, 32}) EXPECT_EQ(SearchJson(Search(range, jobs)).dump(), one) << jobs;

  // And it is the best of all maps by score, then by place.
  std::vector<SearchEntry> all;
  // The expected list is built without RunSearch: every seed in turn, on one thread, scored
  // directly.
  for (uint64_t place = 0; place < range.count; ++place) {
    const SeedRun run = CircleRun(range.SeedAt(place));
    all.push_back({range.SeedAt(place), place, ScoreMap(run.map, DefaultScore(), {}), run.line, {}});
  }
  // The sort must be stable: maps are pushed in order of place, and equal scores have to keep that
  // order, as the search promises.
  std::stable_sort(all.begin(), all.end(), [](const SearchEntry& a, const SearchEntry& b) { return b.score < a.score; });
  // Six is the default keep of Search.
  all.resize(6);
  const SearchRecord r = Search(range, 8);
  EXPECT_EQ(r.best, all);
  EXPECT_EQ(r.measured, 160u);
}

TEST(SeedSearch, EqualScoresKeepTheOrderOfTheRange) {
  // Every map of the standard kind scores the same: the first places win.
  const GenerateSeed same = [](uint32_t) { return CircleRun(7); };
  const SearchRecord r = Search({0xFFFFFFFEu, 40}, 8, same, 3);
  ASSERT_EQ(r.best.size(), 3u);
  EXPECT_EQ(r.best[0].seed, 0xFFFFFFFEu);
  EXPECT_EQ(r.best[1].seed, 0xFFFFFFFFu);
  // Seed 0 is the lowest number but comes third in the range: ordering by seed would put it first.
  EXPECT_EQ(r.best[2].seed, 0u);
  EXPECT_EQ(r.best[2].place, 2u);
}

TEST(SeedSearch, FourShardsMergeIntoOneSearch) {
  const SearchRecord whole = Search({1000, 120}, 8);
  // The ranges touch without overlapping: 1000 + 7 = 1007, + 50 = 1057, + 1 = 1058, + 62 = 1120,
  // together the 120 seeds of the whole search. The shard of one seed has fewer maps than keep.
  const std::vector<SearchRange> parts = {{1000, 7}, {1007, 50}, {1057, 1}, {1058, 62}};
  std::vector<NamedRecord> shards;
  // Each shard runs with a different number of jobs, 1 to 4, which must leave no trace in the
  // merged record.
  for (std::size_t i = 0; i < parts.size(); ++i)
    shards.push_back({"shard" + std::to_string(i) + ".json", ThroughJson(Search(parts[i], 1 + static_cast<int>(i)))});
  // The shards now come as 2, 3, 0, 1, so the merge has to order them by range itself.
  std::rotate(shards.begin(), shards.begin() + 2, shards.end());  // any order
  std::string error;
  const auto merged = MergeSearchRecords(shards, error);
  ASSERT_TRUE(merged) << error;
  // Each shard keeps its own best six, and a map among the best six overall is among the best six
  // of its shard, so nothing is lost by merging the short lists.
  EXPECT_EQ(SearchJson(*merged).dump(), SearchJson(whole).dump());
  EXPECT_EQ(SearchText(*merged), SearchText(whole));
}

TEST(SeedSearch, ShardsThatDifferOverlapOrLeaveAGapAreRefused) {
  const SearchRecord a = Search({0, 20}, 4);
  // Starts at seed 20, right where the first shard ends, so the two would merge; each case then
  // spoils one thing in a copy of it.
  const SearchRecord b = Search({20, 20}, 4);
  struct Case { const char* name; std::function<void(SearchRecord&)> change; std::string error; };
  // Ranges in the messages include their last seed: from 19 with 20 seeds ends at 38, written
  // 0x00000026. Seed 19 is then in both shards, while from 21 leaves seed 20 in neither.
  const std::vector<Case> cases = {
      {"by", [](SearchRecord& r) { r.by = {{MeasureKind::Rival}}; },
       "A.json and B.json differ in --by (near-territory,safe-200,safe-300,reach-200,reach-300 and rival)"},
      {"margin", [](SearchRecord& r) { r.settings.marginNum = 3; r.settings.marginDen = 2; },
       "A.json and B.json differ in --margin (1.25 and 1.50)"},
      {"near", [](SearchRecord& r) { r.settings.nearZero = 400; }, "A.json and B.json differ in --near"},
      {"rebalance", [](SearchRecord& r) { r.rebalance = RebalanceOptions{}; }, "A.json and B.json differ in --rebalance"},
      {"keep", [](SearchRecord& r) { r.keep = 5; }, "A.json and B.json differ in --keep"},
      {"layout", [](SearchRecord& r) { r.layout = "spiral"; }, "A.json and B.json differ in the layout (circle and spiral)"},
      {"answers", [](SearchRecord& r) { r.answers = {{"planets", "300"}}; }, "A.json and B.json differ in the answers"},
      {"version", [](SearchRecord& r) { r.version = "0.9"; },
       "A.json and B.json differ in the program version (" + ProgramVersion() + " and 0.9)"},
      {"overlap", [](SearchRecord& r) { r.range.from = 19; },
       "A.json and B.json overlap: seeds 0x00000000 to 0x00000013 (20 seeds) and seeds 0x00000013 to "
       "0x00000026 (20 seeds)"},
      {"the same shard twice", [&](SearchRecord& r) { r = a; },
       "A.json and B.json overlap: seeds 0x00000000 to 0x00000013 (20 seeds) and seeds 0x00000000 to "
       "0x00000013 (20 seeds)"},
      {"gap", [](SearchRecord& r) { r.range.from = 21; },
       "the shards leave a gap: no shard ends where B.json starts (seed 0x00000015)"},
  };
  for (const Case& c : cases) {
    SearchRecord changed = b;
    c.change(changed);
    std::string error;
    // The order of the two records matters to the messages, which name A.json first.
    EXPECT_FALSE(MergeSearchRecords({{"A.json", a}, {"B.json", changed}}, error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(SeedSearch, ShardsOverTheWholeSeedSpaceJoinRoundTheEnd) {
  SearchRecord a, b;
  // The first shard ends at 2^32, which wraps to seed 0, where the second starts; the second in
  // turn ends where the first starts. The ranges close a full circle, and the test pins 0x80000000
  // as the start of the merged one.
  a.range = {0x80000000u, SeedSpace / 2};
  b.range = {0, SeedSpace / 2};
  // The measured maps must cover the ranges, even though no best maps are listed here.
  a.measured = b.measured = SeedSpace / 2;
  std::string error;
  const auto merged = MergeSearchRecords({{"a", a}, {"b", b}}, error);
  ASSERT_TRUE(merged) << error;
  // The full count is 2^32, one more than a 32-bit number can hold.
  EXPECT_EQ(merged->range.count, SeedSpace);
  EXPECT_EQ(merged->range.from, 0x80000000u);
}

TEST(SeedSearch, StoppedRunsAreCountedAndSkippedAndAFailureEndsTheSearch) {
  const GenerateSeed everyThirdStops = [](uint32_t seed) {
    if (seed % 3 == 0) return SeedRun{SeedRun::Kind::Stopped, {}, {}, {}};
    return CircleRun(seed);
  };
  const SearchRecord r = Search({10, 30}, 8, everyThirdStops, 30);
  // Seeds 10 to 39 hold ten multiples of 3, from 12 to 39; the other twenty are measured.
  EXPECT_EQ(r.stopped, 10u);
  EXPECT_EQ(r.measured, 20u);
  // Keep is 30, above the twenty maps measured, so the list holds all of them and is not filled up
  // with stopped runs.
  EXPECT_EQ(r.best.size(), 20u);
  for (const SearchEntry& e : r.best) EXPECT_NE(e.seed % 3, 0u);
  EXPECT_NE(SearchText(r).find("20 maps measured, 10 stopped at the batch budget\n"), std::string::npos);

  SearchOptions o;
  o.range = {0, 100};
  o.jobs = 4;
  // Every seed fails with the same text, so the expected error does not depend on which of the
  // four jobs reports first.
  const SearchOutcome failed = RunSearch(o, [](uint32_t) {
    return SeedRun{SeedRun::Kind::Failed, {}, {}, "--planets: 900 is outside 12..500"};
  });
  EXPECT_EQ(failed.error, "--planets: 900 is outside 12..500");
}

TEST(SeedSearch, ShardFilesAreCheckedFieldByField) {
  const Json good = SearchJson(Search({100, 20}, 2));
  // The cases below change best[1] and swap it with best[0], so fewer than two entries must end
  // the test here.
  ASSERT_GE(good["best"].size(), 2u);
  struct Case { std::function<void(Json&)> change; std::string error; };
  // Each case spoils one field of a good document, and the message must name that field by its
  // path. The range has 20 seeds from 100, so places run from 0 to 19 and measured plus stopped
  // must be 20. The margin 10/4 is refused for not being reduced, although 2.50 is within the
  // limits.
  const std::vector<Case> cases = {
      {[](Json& j) { j = Json::array(); }, "not a JSON object"},
      {[](Json& j) { j["format"] = "zenovar-map"; }, "format: \"zenovar-map\" is not \"zenovar-search\""},
      {[](Json& j) { j["version"] = 1; },
       "version: a shard of version 1, made by an older zvmap; this zvmap merges version 2 only: search that range again"},
      {[](Json& j) { j.erase("keep"); }, "keep: missing"},
      {[](Json& j) { j["keep"] = -1; }, "keep: -1 is not a whole number from 1 to 2147483647"},
      {[](Json& j) { j["count"] = 0; }, "count: 0 is not a whole number from 1 to 4294967296"},
      {[](Json& j) { j["from"] = 4294967296; }, "from: 4294967296 is not a whole number from 0 to 4294967295"},
      {[](Json& j) { j["measured"] = 19; }, "measured and stopped: 19 + 0 is not the count 20"},
      {[](Json& j) { j["scoring"]["by"] = Json::array({"wormhole", "wormhole"}); },
       "scoring.by[1]: \"wormhole\" is not a measure, or is given twice"},
      {[](Json& j) { j["scoring"]["by"] = "territory"; }, "scoring.by: missing or not a list of 1 to 16 measures"},
      {[](Json& j) { j["scoring"]["margin"]["num"] = 10; },
       "scoring.margin: 10/4 is not a reduced margin from 1.00 to 10.00 in hundredths"},
      {[](Json& j) { j["scoring"]["nearTerritory"]["zero"] = 100; },
       "scoring.nearTerritory.zero: 100 is not a whole number from 151 to 100000"},
      {[](Json& j) { j.erase("rebalance"); }, "rebalance: missing"},
      {[](Json& j) { j["answers"] = Json{{"planets", 500}}; }, "answers.planets: 500 is not a string"},
      {[](Json& j) { j["best"][0]["seed"] = 3; }, "best[0].place: " + good["best"][0]["place"].dump() +
                                                     " is not the place of seed 0x00000003 in the range"},
      {[](Json& j) { j["best"][0]["place"] = 20; }, "best[0].place: 20 is not a whole number from 0 to 19"},
      {[](Json& j) { std::swap(j["best"][0], j["best"][1]); }, "best[1]: not in order of score, then place"},
      {[](Json& j) { j["best"][1]["scoreExact"][0]["den"] = 0; },
       "best[1].scoreExact[0].den: 0 is not a whole number from 1 to 18446744073709551615"},
      {[](Json& j) { j["best"][1]["scoreExact"].erase(std::size_t{0}); }, "best[1].scoreExact: not an array of 5 balances"},
      {[](Json& j) { j["best"][1]["scoreExact"][0] = Json{{"num", 1}, {"den", 1}, {"squared", false}}; },
       "best[1].scoreExact: the balances are not lowest first"},
      {[](Json& j) { j["best"][0]["scoreExact"][4] = Json{{"num", 5}, {"den", 3}, {"squared", false}}; },
       "best[0].scoreExact[4]: 5/3 is above 1"},
      {[](Json& j) { j["best"][0].erase("line"); }, "best[0].line: missing"},
  };
  for (const Case& c : cases) {
    // A new copy for each case keeps one change from showing up in the next.
    Json doc = good;
    c.change(doc);
    std::string error;
    EXPECT_FALSE(ParseSearchJson(doc, error)) << c.error;
    // The exact text matters: a document refused by a different check than the one meant would
    // otherwise pass.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace zv::fair

// zvmap search LAYOUT [--FIELD VALUE ...] [--from SEED] [--count N] [--by MEASURE] ...: runs a
// layout for a range of seeds on all cores, measures every map and keeps the fairest; and
// zvmap search --merge A.json B.json ...: the shards of one search put together.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "analysis/SearchRecord.h"
#include "analysis/SeedSearch.h"
#include "common/FileReading.h"
#include "common/GenerationRecipe.h"
#include "generators/GeneratorCore.h"
#include "generators/RunRecipe.h"
#include "zvmap/Commands.h"
#include "zvmap/HelpFormat.h"
#include "zvmap/LayoutOptions.h"
#include "zvmap/LayoutSeeds.h"
#include "zvmap/OutputTarget.h"
#include "zvmap/Rebalancing.h"
#include "zvmap/ScoringOptions.h"
#include "zvmap/StoppedRuns.h"

namespace zv::zvmap {

namespace {

// Runs one layout over a range of seeds and keeps the best maps, or merges the recorded results of
// such runs. Each layout has its own subcommand, whose callback only notes its options in the
// shared SearchRequest; the callback of search itself then chooses RunSeedSearch or RunMerge. Both
// work towards a fair::SearchRecord, from which MakeKept generates a map again by layout, answers
// and seed whenever one is needed. The record is completed or checked first, then the best map is
// written, and the result is printed after that.
constexpr int MaxKeep = 100000;
constexpr int MaxJobs = 4096;

// What a search of one layout takes; one for each layout's command.
struct LayoutSearch {
  // Not owned: it points at an entry of Layouts() and is set when the layout's command is added.
  // RunSeedSearch dereferences it without a test.
  const LayoutInfo* layout = nullptr;
  // Shared with AddLayoutCommand, so that the field values given on the command line reach the
  // search.
  std::shared_ptr<Answers> answers = std::make_shared<Answers>();
  std::string from;
  uint64_t count = 1000;
  ScoringText scoring;
  bool rebalance = false;
  RebalanceText repair;
  int keep = 10;
  // hardware_concurrency may return 0 when the number of cores is unknown; the max turns that into
  // one thread.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  bool json = false;
  OutputOptions output;
};

struct MergeOptions {
  std::vector<std::string> shards;
  bool json = false;
  OutputOptions output;
};

// Where a search writes its best map: every kind of map but standard output, which carries
// the result.
const std::vector<OutputKind> BestMapKinds = {OutputKind::GameDirectory, OutputKind::MapFile, OutputKind::JsonMap,
                                             OutputKind::Picture};

// A single target on standard output refuses the whole list, since Print writes the result there
// and a map would be mixed into it.
Result<std::vector<OutputTarget>> BestMapTargets(const OutputOptions& output) {
  auto targets = ResolveOutputs(output);
  if (!targets) return targets;
  for (const OutputTarget& target : targets.value())
    if (target.IsStandardOutput()) return UsageFailure("-", "standard output carries the search's result; name a file");
  return targets;
}

Status Print(const fair::SearchRecord& record, bool json, CommandIo& io) {
  if (json)
    io.out << fair::SearchJson(record).dump(2) << "\n";
  else
    io.out << fair::SearchText(record);
  return Ok();
}

// A kept map of a record made again, repaired where the search asked for it.
struct KeptMap {
  MadeMap made;
  // Empty when the record asks for no repair. When it does, this is set even if no move raised the
  // score.
  std::optional<fair::RebalanceResult> repaired;
};
// Works from the record alone, so a search and a merge remake maps in the same way. On failure it
// returns nothing and leaves the reason in error; this happens when the layout is unknown here or
// the run for the seed does not yield a map.
std::optional<KeptMap> MakeKept(const fair::SearchRecord& record, uint32_t seed, std::string& error) {
  const LayoutInfo* layout = FindLayout(record.layout);
  if (!layout) {
    error = record.layout + " is not a layout of this program";
    return std::nullopt;
  }
  const Answers answers(record.answers.begin(), record.answers.end());
  auto made = MakeMap(*layout, answers, seed, error);
  if (!made) return std::nullopt;
  KeptMap kept{std::move(*made), std::nullopt};
  // Reads the map and recipe through kept, because *made has been moved from by this point.
  if (record.rebalance) kept.repaired = fair::Rebalance(kept.made.map, *record.rebalance, RulesOf(kept.made.recipe));
  return kept;
}

// The best map of a record made again (and repaired, with --rebalance) and written to every
// target.
Status WriteBest(const fair::SearchRecord& record, const std::vector<OutputTarget>& targets, const OutputOptions& output,
                 CommandIo& io) {
  // Tested before the empty list below, so a search that measured no map still prints its result
  // when no output was asked for.
  if (targets.empty()) return Ok();
  const std::string& first = targets.front().path;
  if (record.best.empty()) return Failure{first, "no map was measured, so there is none to write"};
  std::string error;
  // The first entry is the best by the search's own score. Repairing does not reorder the list, so
  // another kept map may have the higher score after repair.
  const auto kept = MakeKept(record, record.best.front().seed, error);
  if (!kept) return Failure{first, "the best map could not be made again: " + error};
  MapDocument best;
  best.map = kept->repaired ? kept->repaired->map : kept->made.map;
  best.recipe = kept->made.recipe;
  // The repair is recorded only when it raised the score; otherwise the document carries the
  // recipe alone, as for a map that was never repaired.
  if (kept->repaired && kept->repaired->Improved())
    best.rebalanced = RebalanceRecord{*record.rebalance, kept->repaired->moves};
  return WriteMapOutputs(targets, best, output, io);
}

// Each kept map repaired: its score after zvmap rebalance beside the search's.
Status RepairKept(fair::SearchRecord& record) {
  // Fills in only the repaired score and leaves the order of the entries as it was. The repaired
  // maps are not kept, so WriteBest repairs the first one again.
  for (fair::SearchEntry& e : record.best) {
    std::string error;
    const auto kept = MakeKept(record, e.seed, error);
    if (!kept) return Failure{"search --rebalance", FormatSeed(e.seed) + ": " + error};
    e.rebalanced = kept->repaired->after;
  }
  return Ok();
}

// Nothing in a shard is taken on trust that can be checked: each map the merge keeps is made
// again from the recipe and measured, its score (and repaired score) must be the one recorded,
// and its reproducing line is built here.
Status CheckKept(fair::SearchRecord& merged, const std::vector<fair::NamedRecord>& shards) {
  for (fair::SearchEntry& e : merged.best) {
    // Used in messages when no shard's range holds the seed.
    std::string shard = "search --merge";
    for (const fair::NamedRecord& s : shards)
      if (static_cast<uint32_t>(e.seed - s.record.range.from) < s.record.range.count) shard = s.name;
    const std::string seed = "seed " + FormatSeed(e.seed);
    std::string error;
    const auto kept = MakeKept(merged, e.seed, error);
    if (!kept) return Failure{shard, seed + " cannot be made again: " + error};
    // The recorded score belongs to the map as generated, so the unrepaired map is measured here,
    // under the merged measures and settings.
    const fair::MapScore score = fair::ScoreMap(kept->made.map, merged.by, merged.settings);
    if (score != e.score)
      return Failure{shard, seed + ": the score recorded (" + fair::ScoreText(e.score) + ") is not the map's (" +
                                fair::ScoreText(score) + ")"};
    const std::string line = ReproducingLine(kept->made.recipe);
    if (line != e.line) return Failure{shard, seed + ": the line recorded is not the one that makes the map"};
    // An entry with no repaired score compares unequal to the one worked out here, so a missing
    // value is refused like a wrong one. Without a repair in the record the test is skipped.
    if (kept->repaired && e.rebalanced != std::optional<fair::MapScore>(kept->repaired->after))
      return Failure{shard, seed + ": the rebalanced score recorded is not the repaired map's (" +
                                fair::ScoreText(kept->repaired->after) + ")"};
    e.line = line;
  }
  return Ok();
}

// The progress line, rewritten in place a few times a second.
class ProgressLine {
 public:
  explicit ProgressLine(std::ostream& err) : err_(err) {}
  void Show(const fair::SearchProgress& p) {
    // The rate is the average since the start. With 3000 of 10000 maps done in 2 s it is 1500
    // maps/s, and the 7000 left take about 4.7 s, shown as "5 s". While the rate is 0 the time
    // left is "?", which avoids a division by zero.
    const double seconds = std::chrono::duration<double>(p.elapsed).count();
    const double rate = seconds > 0 ? static_cast<double>(p.done) / seconds : 0;
    char line[160];
    // The carriage return goes back to the start of the line, and the trailing blanks cover the
    // end of a slightly longer line shown before. snprintf cuts the text at the size of the
    // buffer.
    std::snprintf(line, sizeof line, "\r%llu of %llu maps, %.0f maps/s, best %s, %s left   ",
                  static_cast<unsigned long long>(p.done), static_cast<unsigned long long>(p.total), rate,
                  p.best ? fair::ScoreText(*p.best).c_str() : "-",
                  rate > 0 ? TimeText(static_cast<double>(p.total - p.done) / rate).c_str() : "?");
    err_ << line << std::flush;
    shown_ = true;
  }
  ~ProgressLine() {
    // Blanks out 79 columns and returns to the start, so that later output begins on a clean line.
    // Nothing is sent if no progress was shown.
    if (shown_) err_ << "\r" << std::string(79, ' ') << "\r" << std::flush;
  }

 private:
  static std::string TimeText(double seconds) {
    // Rounded before the choice of form, so 59.6 becomes 60 and prints as "1 min 00 s", not "60
    // s"; 125.6 prints as "2 min 06 s".
    const auto s = static_cast<unsigned long long>(seconds + 0.5);
    char text[32];
    if (s < 60) std::snprintf(text, sizeof text, "%llu s", s);
    else std::snprintf(text, sizeof text, "%llu min %02llu s", s / 60, s % 60);
    return text;
  }
  std::ostream& err_;
  bool shown_ = false;
};

// Resolves the outputs before reading a shard, and reads every shard before merging, so one bad
// shard ends the merge under its own name. CheckKept has to pass before a map is written or a
// result printed.
Status RunMerge(const MergeOptions& o, CommandIo& io) {
  auto targets = BestMapTargets(o.output);
  if (!targets) return targets.failure();
  std::vector<fair::NamedRecord> shards;
  for (const std::string& name : o.shards) {
    const WholeFile file = ReadWholeFile(name, fair::MaxShardBytes);
    // Tested ahead of the missing bytes, so that an oversized file gets its own message and not
    // "cannot be read".
    if (file.tooLarge) return Failure{name, "is larger than 64 MiB, far too large for a shard"};
    if (!file.bytes) return Failure{name, "cannot be read"};
    std::string error;
    // The view borrows the bytes of file and copies nothing, so file has to stay alive while the
    // text is parsed.
    const auto doc = fair::ParseShardText(
        std::string_view(reinterpret_cast<const char*>(file.bytes->data()), file.bytes->size()), error);
    if (!doc) return Failure{name, error};
    auto record = fair::ParseSearchJson(*doc, error);
    if (!record) return Failure{name, error};
    shards.push_back({name, std::move(*record)});
  }
  std::string error;
  auto merged = fair::MergeSearchRecords(shards, error);
  if (!merged) return Failure{"search --merge", error};
  if (Status wrong = CheckKept(*merged, shards)) return wrong;
  if (Status written = WriteBest(*merged, targets.value(), o.output, io)) return written;
  return Print(*merged, o.json, io);
}

Status RunSeedSearch(const LayoutSearch& o, CommandIo& io) {
  const LayoutInfo& layout = *o.layout;
  const Answers& answers = *o.answers;
  const std::string name(layout.Name);

  auto scoring = ParseScoring("search", o.scoring);
  if (!scoring) return scoring.failure();
  const Scoring& s = scoring.value();
  // Settled once here: the trial run, the range searched and the record all use this value, even
  // when it came from the clock.
  const std::optional<uint32_t> seed = SeedOrClock(o.from);
  if (!seed) return UsageFailure("search --from", o.from + " is not a seed from 0 to 4294967295 (or 0x0 to 0xFFFFFFFF)");
  const uint32_t from = *seed;
  auto targets = BestMapTargets(o.output);
  if (!targets) return targets.failure();

  // An answer the layout cannot take, or one its run does not ask, is the same for every
  // seed: say so before the search. A first seed that stops at the budget is only counted.
  {
    // The trial map is thrown away; the first seed runs again as part of the search. The header is
    // set up before the generator is given the map.
    MapData trial;
    InitMapHeader(trial.Header);
    const GenerationResult result = GenerateMap(layout, from, answers, trial);
    if (result.Status != Outcome::OverBudget)
      if (Status failed = RunFailure(layout, result)) return failed;
  }
  StoppedRuns stoppedRuns;
  // The wrapper counts runs that stop while the search goes on, and stoppedRuns is asked for
  // advice at the end, so it is declared first and outlives runs.
  const fair::GenerateSeed runs = stoppedRuns.Counting(SeedRunsOf(layout, answers));

  fair::SearchOptions search;
  search.range = {from, o.count};
  search.by = s.by;
  search.settings = s.settings;
  search.keep = o.keep;
  search.jobs = o.jobs;
  std::optional<ProgressLine> progress;
  // Progress is shown only when io.err is the real std::cerr and that is a terminal. Another
  // stream, or a redirected one, gets no carriage returns.
  if (&io.err == &std::cerr && isatty(STDERR_FILENO)) {
    progress.emplace(io.err);
    // Captures the optional by reference, so progress must hold its line until RunSearch has
    // returned.
    search.onProgress = [&progress](const fair::SearchProgress& p) { progress->Show(p); };
  }
  const fair::SearchOutcome outcome = fair::RunSearch(search, runs);
  // Destroying the line erases it, which must happen before an error, the result or advice is
  // printed.
  progress.reset();
  if (outcome.error) return Failure{"search " + name, *outcome.error};

  fair::SearchRecord record;
  record.layout = name;
  record.answers.assign(answers.begin(), answers.end());
  record.by = s.by;
  record.settings = s.settings;
  if (o.rebalance) record.rebalance = RepairOptions(o.repair, s);
  record.keep = o.keep;
  record.range = search.range;
  record.best = outcome.best;
  record.measured = outcome.measured;
  record.stopped = outcome.stopped;
  // Comes before the printing, which shows both scores. One kept map that cannot be made again
  // fails the whole command.
  if (record.rebalance)
    if (Status failed = RepairKept(record)) return failed;
  if (Status written = WriteBest(record, targets.value(), o.output, io)) return written;
  if (Status printed = Print(record, o.json, io)) return printed;
  // Goes to standard error after the result, so that JSON on standard output stays a valid shard.
  if (auto advice = stoppedRuns.Advice(layout, o.count)) io.err << "zvmap: search " << name << ": " << *advice << "\n";
  return Ok();
}

// Which of the two the command line asked for: the search of one layout (its command was
// chosen) or a merge of shards.
struct SearchRequest {
  // Null until a layout's callback has run. It points into options owned by that callback.
  const LayoutSearch* search = nullptr;
  MergeOptions merge;
};

Status RunSearchCommand(const SearchRequest& request, CommandIo& io) {
  // Past this test a chosen layout means that no shards were given, so the order of the two cases
  // below loses nothing.
  if (request.search != nullptr && !request.merge.shards.empty())
    return UsageFailure("search --merge", "takes shards, not a layout (" + std::string(request.search->layout->Name) + ")");
  if (request.search != nullptr) return RunSeedSearch(*request.search, io);
  if (request.merge.shards.empty()) {
    std::string names;
    for (const LayoutInfo& layout : Layouts()) names += (names.empty() ? "" : ", ") + std::string(layout.Name);
    return UsageFailure("search", "a layout or --merge is needed: " + names);
  }
  return RunMerge(request.merge, io);
}

void AddBestMapOutput(CLI::App& command, OutputOptions& output) {
  output.kinds = BestMapKinds;
  AddOutputOptions(command, output, OutputCount::Many,
                   "write the best map to PATH: a game directory (one that exists, or a name ending in /),\n"
                   "FILE.zvr, FILE.json or FILE.png; once for each output");
  AddNamedOutput(command, output, "--out", OutputKind::GameDirectory, "write the best map's host files into DIR", "DIR");
}

void AddSearchOptions(CLI::App& command, LayoutSearch& o) {
  command.add_option("--from", o.from, "the first seed, decimal or 0x hex (default: from the clock)")->type_name("SEED");
  command.add_option("--count", o.count, "how many seeds, 1..4294967296 (default 1000)")
      ->check(InRange(1, static_cast<int64_t>(fair::SeedSpace)))
      ->default_val(1000)
      ->type_name("N");
  AddScoringOptions(command, o.scoring);
  command.add_flag("--rebalance", o.rebalance, "repair each kept map as zvmap rebalance does and show both scores");
  AddRepairOptions(command, o.repair);
  command.add_option("--keep", o.keep, "how many of the best to keep, 1.." + std::to_string(MaxKeep) + " (default 10)")
      ->check(InRange(1, MaxKeep))
      ->default_val(10)
      ->type_name("K");
  command.add_option("--jobs", o.jobs, "threads, 1.." + std::to_string(MaxJobs) + " (default: all cores)")
      ->check(InRange(1, MaxJobs))
      ->type_name("J");
  command.add_flag("--json", o.json, "the result as one JSON document, a shard for search --merge");
  AddBestMapOutput(command, o.output);
}

}  // namespace

void AddSearchCommand(CLI::App& app, CommandIo& io) {
  auto request = std::make_shared<SearchRequest>();
  CLI::App* search = app.add_subcommand("search", "Search many seeds of a layout for the fairest maps");
  search->group(CommandsGroup);
  // None is allowed because --merge needs no layout; more than one is refused, as the request
  // holds a single search.
  search->require_subcommand(0, 1);
  search->footer(
      "zvmap search LAYOUT [--FIELD VALUE ...] runs the layout for the seeds FROM, FROM+1, ... (wrapping\n"
      "round after 0xFFFFFFFF) with the given answers (a field not given takes its first value, as in\n"
      "generate), measures each map as zvmap report does and prints the K best by the score (--by: the\n"
      "lowest of the balances of its measures, ties broken by the next lowest, then by the place in\n"
      "the range), each with the line that makes it again; \"0.83+\" is a score above the next one that\n"
      "prints the same. --rebalance then repairs each kept map as zvmap rebalance does and shows both\n"
      "scores. The result is the same for every --jobs. Runs that stop at the batch budget are\n"
      "counted and skipped.\n"
      "zvmap search LAYOUT --help lists the layout's fields and the search's options.\n"
      "\n"
      "--json writes a shard; zvmap search --merge A.json B.json ... puts the shards of one search\n"
      "together: the result is exactly that of one search over their joined range. Shards agree\n"
      "exactly only when made by the same build and the same scoring; each map the merge keeps is\n"
      "made again and measured, and a shard whose score or line does not match is refused. A\n"
      "progress line goes to standard error when it is a terminal.\n"
      "\n" + OutputRulesHelp(BestMapKinds, false));
  search->add_option("--merge", request->merge.shards, "put together the shards written by search LAYOUT --json")
      ->expected(1, -1)
      ->type_name("SHARD.json");
  search->add_flag("--json", request->merge.json, "with --merge: the merged result as one JSON document");
  // These outputs belong to the merge. Each layout's command below has its own set in its
  // LayoutSearch.
  AddBestMapOutput(*search, request->merge.output);
  for (const LayoutInfo& layout : Layouts()) {
    auto options = std::make_shared<LayoutSearch>();
    // The address is used after this loop has ended, so the entries of Layouts() have to last
    // until the command has run.
    options->layout = &layout;
    CLI::App* command = AddLayoutCommand(*search, layout, options->answers);
    AddSearchOptions(*command, *options);
    // Only notes the choice and runs nothing. The callback of search below relies on this one
    // having run first. Holding options here keeps the pointer stored in request valid.
    command->callback([request, options] { request->search = options.get(); });
  }
  search->callback([request, &io] { Conclude(RunSearchCommand(*request, io)); });
}

}  // namespace zv::zvmap

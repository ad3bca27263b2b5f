// zvmap search LAYOUT [--FIELD VALUE ...] [--from SEED] [--count N] [--by MEASURE] ...: runs a
// layout for a range of seeds on all cores, measures every map and keeps the fairest; and
// zvmap search --merge A.json B.json ...: the shards of one search put together.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "analysis/SearchRecord.h"
#include "analysis/SeedSearch.h"
#include "common/FileReading.h"
#include "common/GenerationRecipe.h"
#include "zenovar/Startup.h"
#include "zenovar/generators/GeneratorCore.h"
#include "zvmap/Commands.h"
#include "zvmap/LayoutSeeds.h"
#include "zvmap/MapSink.h"
#include "zvmap/ReachOption.h"

namespace zv::zvmap {

namespace {

constexpr std::size_t MaxShardBytes = 64 << 20;  // far above the largest --keep's record
constexpr int MaxKeep = 100000;
constexpr int MaxJobs = 4096;

struct FieldOption {
  CLI::Option* option = nullptr;
  std::string value;
};

struct SearchCliOptions {
  std::string layout;
  std::map<std::string, FieldOption> fields;  // every field of every layout, by name
  std::string from;
  uint64_t count = 1000;
  std::string by = "territory";
  std::vector<uint32_t> reach = fair::DefaultReach();
  int keep = 10;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  bool json = false;
  std::string out;
  std::vector<std::string> merge;
  std::vector<CLI::Option*> searchOnly;  // options a merge does not take
};

Status Print(const fair::SearchRecord& record, bool json, CommandIo& io) {
  if (json)
    io.out << fair::SearchJson(record).dump(2) << "\n";
  else
    io.out << fair::SearchText(record);
  return Ok();
}

// The best map of a record made again and written as host files into the directory.
Status WriteBest(const fair::SearchRecord& record, const std::string& directory) {
  if (record.best.empty()) return Failure{directory, "no map was measured, so there is none to write"};
  const LayoutInfo* layout = FindLayout(record.layout);
  if (!layout) return Failure{directory, record.layout + " is not a layout of this program"};
  const Answers answers(record.answers.begin(), record.answers.end());
  const fair::SeedRun run = SeedRunsOf(*layout, answers)(record.best.front().seed);
  if (run.kind != fair::SeedRun::Kind::Map) return Failure{directory, "the best map could not be made again: " + run.error};
  return WriteHostFilesTo(directory, run.map);
}

// The progress line, rewritten in place a few times a second.
class ProgressLine {
 public:
  explicit ProgressLine(std::ostream& err) : err_(err) {}
  void Show(const fair::SearchProgress& p) {
    const double seconds = std::chrono::duration<double>(p.elapsed).count();
    const double rate = seconds > 0 ? static_cast<double>(p.done) / seconds : 0;
    char line[160];
    std::snprintf(line, sizeof line, "\r%llu of %llu maps, %.0f maps/s, best %s, %s left   ",
                  static_cast<unsigned long long>(p.done), static_cast<unsigned long long>(p.total), rate,
                  p.best ? fair::BalanceText(*p.best).c_str() : "-",
                  rate > 0 ? TimeText(static_cast<double>(p.total - p.done) / rate).c_str() : "?");
    err_ << line << std::flush;
    shown_ = true;
  }
  ~ProgressLine() {
    if (shown_) err_ << "\r" << std::string(79, ' ') << "\r" << std::flush;
  }

 private:
  static std::string TimeText(double seconds) {
    const auto s = static_cast<unsigned long long>(seconds + 0.5);
    char text[32];
    if (s < 60) std::snprintf(text, sizeof text, "%llu s", s);
    else std::snprintf(text, sizeof text, "%llu min %02llu s", s / 60, s % 60);
    return text;
  }
  std::ostream& err_;
  bool shown_ = false;
};

Status RunMerge(const SearchCliOptions& o, CommandIo& io) {
  std::vector<fair::NamedRecord> shards;
  for (const std::string& name : o.merge) {
    const auto bytes = ReadFileBytes(name, MaxShardBytes + 1);
    if (!bytes) return Failure{name, "cannot be read"};
    if (bytes->size() > MaxShardBytes) return Failure{name, "is larger than 64 MiB, far too large for a shard"};
    const auto doc = fair::Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (doc.is_discarded()) return Failure{name, "is not JSON"};
    std::string error;
    auto record = fair::ParseSearchJson(doc, error);
    if (!record) return Failure{name, error};
    shards.push_back({name, std::move(*record)});
  }
  std::string error;
  const auto merged = fair::MergeSearchRecords(shards, error);
  if (!merged) return Failure{"search --merge", error};
  if (!o.out.empty())
    if (Status written = WriteBest(*merged, o.out)) return written;
  return Print(*merged, o.json, io);
}

Status RunSeedSearch(const SearchCliOptions& o, CommandIo& io) {
  if (o.layout.empty()) return UsageFailure("search", "a LAYOUT or --merge is required");
  const LayoutInfo* layout = FindLayout(o.layout);
  if (!layout) return UsageFailure("search", o.layout + " is not a layout (see zvmap layouts)");
  Answers answers;
  for (const auto& [name, field] : o.fields)
    if (field.option->count() > 0) answers[name] = field.value;

  const std::optional<fair::MeasureId> by = fair::ParseMeasure(o.by);
  if (!by || by->kind == fair::MeasureKind::Wormhole)
    return UsageFailure("search --by", o.by + " is not territory, rival or reach-R");
  uint32_t from = 0;
  if (o.from.empty()) {
    from = SeedFromLocalClock();
  } else if (const auto seed = ParseSeed(o.from)) {
    from = *seed;
  } else {
    return UsageFailure("search --from", o.from + " is not a seed from 0 to 4294967295 (or 0x0 to 0xFFFFFFFF)");
  }

  // An answer the layout cannot take fails every seed alike: say so before the search.
  const fair::GenerateSeed runs = SeedRunsOf(*layout, answers);
  const fair::SeedRun first = runs(from);
  if (first.kind == fair::SeedRun::Kind::Failed) return UsageFailure("search " + o.layout, first.error);

  fair::SearchOptions search;
  search.range = {from, o.count};
  search.by = *by;
  search.reach = DistinctReach(o.reach);
  search.keep = o.keep;
  search.jobs = o.jobs;
  std::optional<ProgressLine> progress;
  if (&io.err == &std::cerr && isatty(STDERR_FILENO)) {
    progress.emplace(io.err);
    search.onProgress = [&progress](const fair::SearchProgress& p) { progress->Show(p); };
  }
  const fair::SearchOutcome outcome = fair::RunSearch(search, runs);
  progress.reset();
  if (outcome.error) return Failure{"search " + o.layout, *outcome.error};

  fair::SearchRecord record;
  record.layout = o.layout;
  record.answers.assign(answers.begin(), answers.end());
  record.by = *by;
  record.reach = search.reach;
  record.keep = o.keep;
  record.range = search.range;
  record.best = outcome.best;
  record.measured = outcome.measured;
  record.stopped = outcome.stopped;
  if (!o.out.empty())
    if (Status written = WriteBest(record, o.out)) return written;
  return Print(record, o.json, io);
}

Status RunSearchCommand(const SearchCliOptions& o, CommandIo& io) {
  if (o.merge.empty()) return RunSeedSearch(o, io);
  for (const CLI::Option* option : o.searchOnly)
    if (option->count() > 0)
      return UsageFailure("search --merge", option->get_name() + " belongs to a search, not to a merge of shards");
  for (const auto& [name, field] : o.fields)
    if (field.option->count() > 0) return UsageFailure("search --merge", "--" + name + " belongs to a search");
  if (!o.layout.empty()) return UsageFailure("search --merge", "takes shards, not a layout (" + o.layout + ")");
  return RunMerge(o, io);
}

}  // namespace

void AddSearchCommand(CLI::App& app, CommandIo& io) {
  auto o = std::make_shared<SearchCliOptions>();
  CLI::App* command = app.add_subcommand("search", "Search many seeds of a layout for the fairest maps");
  command->group(CommandsGroup);
  command->footer(
      "Runs LAYOUT for the seeds FROM, FROM+1, ... (wrapping round after 0xFFFFFFFF) with the\n"
      "given answers (a field not given takes its first value), measures each map as zvmap report\n"
      "does and prints the K best by the balance of one measure, equal scores in the order of the\n"
      "range, each with the line that makes it again. The result is the same for every --jobs.\n"
      "Runs that stop at the batch budget are counted and skipped. --json writes a shard that\n"
      "search --merge puts together with the others of the same search: the result is exactly\n"
      "that of one search over their joined range. Shards agree exactly only when made by the\n"
      "same build. A progress line goes to standard error when it is a terminal.");
  command->add_option("LAYOUT", o->layout, "oldstyle, circle, circle-of-galaxies, central-galaxy, different-galaxies, "
                                           "spiral or ring");

  // Each dialog field of any layout is an option; the layout's run refuses one it does not ask.
  std::map<std::string, std::string> help;
  for (const LayoutInfo& layout : Layouts()) {
    for (const Field* field : layout.Fields) {
      std::string& text = help[std::string(field->Name)];
      if (text.empty()) text = "\"" + std::string(field->Label) + "\" of";
      text += " " + std::string(layout.Name);
    }
  }
  for (const auto& [name, text] : help) {
    FieldOption& field = o->fields[name];
    field.option = command->add_option("--" + name, field.value, text)->group("Dialog fields");
  }

  o->searchOnly.push_back(command->add_option("--from", o->from, "the first seed, decimal or 0x hex; default the clock"));
  o->searchOnly.push_back(
      command->add_option("--count", o->count, "how many seeds")->check(CLI::Range(uint64_t{1}, fair::SeedSpace))->default_val(1000));
  o->searchOnly.push_back(command->add_option("--by", o->by, "territory, rival or reach-R")->default_val("territory"));
  std::vector<uint32_t>& reach = o->reach;
  AddReachOption(*command, reach);
  o->searchOnly.push_back(command->get_option("--reach"));
  o->searchOnly.push_back(
      command->add_option("--keep", o->keep, "how many of the best to keep")->check(CLI::Range(1, MaxKeep))->default_val(10));
  o->searchOnly.push_back(command->add_option("--jobs", o->jobs, "threads; default all cores")->check(CLI::Range(1, MaxJobs)));
  command->add_flag("--json", o->json, "the result as one JSON document (a shard for --merge)");
  command->add_option("--out", o->out, "write the best map's host files into this directory");
  command->add_option("--merge", o->merge, "put shards written by --json together")->expected(1, -1);
  command->callback([o, &io] { Conclude(RunSearchCommand(*o, io)); });
}

}  // namespace zv::zvmap

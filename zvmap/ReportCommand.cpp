// zvmap report IN [--json] [--reach LIST] [--by LIST] [--margin M] [--near R1,R2]: how fair a
// map is to the eleven races, and its score, as tables or as one JSON document.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analysis/FairnessReport.h"
#include "analysis/Measures.h"
#include "zvmap/Commands.h"
#include "zvmap/MapSource.h"
#include "zvmap/ReachOption.h"
#include "zvmap/ScoringOptions.h"

namespace zv::zvmap {

namespace {

// Measures one map and prints the result as text or JSON. The parser fills these options, and
// RunReport checks the scoring, loads the map, and builds one list of measures from the distances
// of --reach and the measures of --by. That list is measured in a single pass, and the same
// MapMeasures feeds either form of output. Nothing is printed until the measuring is done, so a
// bad option or an unreadable map leaves the output empty.
struct ReportOptions {
  std::string in;
  bool json = false;
  // Starts as the default list, which stands when --reach is not given.
  std::vector<uint32_t> reach = fair::DefaultReach();
  ScoringText scoring;
};

Status RunReport(const ReportOptions& options, CommandIo& io) {
  auto scoring = ParseScoring("report", options.scoring);
  if (!scoring) return scoring.failure();
  const Scoring& s = scoring.value();
  auto source = LoadMapSource(options.in, StandardInput{io.in});
  if (!source) return source.failure();
  const MapData& map = source.value().map;
  // Repeats are dropped before the measures are listed, so that a distance given twice does not
  // ask for its measures twice.
  const std::vector<uint32_t> reach = DistinctReach(options.reach);
  std::vector<fair::MeasureId> ids = fair::ReportMeasures(reach);
  // The score may rest on measures that the report would not list for these distances, such as
  // safe-300 when --reach is 100. Those are added at the end; the ones already present are
  // skipped, so that each is worked out once.
  for (const fair::MeasureId& id : s.by)
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  fair::MapMeasures measures = fair::MeasureMap(map, ids, s.settings);
  // Set by hand after the measuring, because MeasureMap is given only the measure ids and not the
  // list of distances they came from.
  measures.reach = reach;
  // s.by is passed apart from the measures because the score covers only those named by --by,
  // while the list measured is usually longer.
  if (options.json)
    io.out << fair::ReportJson(map, measures, s.by).dump(2) << "\n";
  else
    io.out << fair::ReportText(map, measures, s.by);
  return Ok();
}

}  // namespace

void AddReportCommand(CLI::App& app, CommandIo& io) {
  auto options = std::make_shared<ReportOptions>();
  CLI::App* command = app.add_subcommand("report", "Tell how fair a map is to each of the eleven races");
  command->group(CommandsGroup);
  command->footer(
      "For each race, with R each distance of --reach (homeworlds are never planets to take):\n"
      "rival, the distance to the nearest other homeworld; rivals-R, the other homeworlds within R;\n"
      "reach-R, the planets within R; safe-R, the planets within R nearer to it than to any other\n"
      "homeworld by --margin (on distance); contested-R, the planets within R safe for nobody;\n"
      "territory, the planets whose nearest homeworld it is (1/k each where k are equally near);\n"
      "near-territory, territory weighted by nearness (1 up to R1, falling in the squared distance\n"
      "to 0 at R2 of --near); wormhole, the distance to the nearest wormhole end; wormholes-R, the\n"
      "wormhole ends within R. Then each measure's min, max, mean, balance (min / max, rounded\n"
      "down: 1.00 only where all are equal; none where more is better and all have 0, shown as\n"
      "nothing-to-measure), Jain's index and the worst-off race; the findings that make a map\n"
      "unfair whatever the numbers say (two races on one planet, a homeworld that is not one of the\n"
      "map's planets, planets on one position); and the score by --by, the lowest of its balances.\n"
      "IN is a game directory, FILE.zvr, FILE.json, standard or - (standard input).");
  command->add_option("IN", options->in, "game directory, FILE.zvr, FILE.json, standard or -")->required();
  command->add_flag("--json", options->json, "the same as one JSON document");
  AddReachOption(*command, options->reach);
  AddScoringOptions(*command, options->scoring);
  command->callback([options, &io] { Conclude(RunReport(*options, io)); });
}

}  // namespace zv::zvmap

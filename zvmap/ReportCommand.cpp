// zvmap report IN [--json] [--reach LIST]: how fair a map is to the eleven races, as a table
// or as one JSON document.
#include <memory>
#include <string>
#include <vector>

#include "analysis/FairnessReport.h"
#include "analysis/Measures.h"
#include "zvmap/Commands.h"
#include "zvmap/MapSource.h"
#include "zvmap/ReachOption.h"

namespace zv::zvmap {

namespace {

struct ReportOptions {
  std::string in;
  bool json = false;
  std::vector<uint32_t> reach = fair::DefaultReach();
};

Status RunReport(const ReportOptions& options, CommandIo& io) {
  auto source = LoadMapSource(options.in, StandardInput{io.in});
  if (!source) return source.failure();
  const MapData& map = source.value().map;
  const fair::MapMeasures measures = fair::MeasureMap(map, DistinctReach(options.reach));
  if (options.json)
    io.out << fair::ReportJson(map, measures).dump(2) << "\n";
  else
    io.out << fair::ReportText(map, measures);
  return Ok();
}

}  // namespace

void AddReportCommand(CLI::App& app, CommandIo& io) {
  auto options = std::make_shared<ReportOptions>();
  CLI::App* command = app.add_subcommand("report", "Tell how fair a map is to each of the eleven races");
  command->group(CommandsGroup);
  command->footer(
      "For each race: rival, the distance from its homeworld to the nearest other homeworld;\n"
      "reach-R, the planets other than homeworlds within R of it; territory, the planets whose\n"
      "nearest homeworld it is (a planet equally near to k homeworlds counts 1/k to each);\n"
      "wormhole, the distance to the nearest wormhole end. Then each measure's min, max, mean and\n"
      "balance (min / max, rounded down: 1.00 only where all are equal), and the findings that make\n"
      "a map unfair whatever the numbers say: two races on one planet, a homeworld that is not one\n"
      "of the map's planets, planets on one position. IN is a game directory, FILE.zvr, FILE.json,\n"
      "standard or - (standard input).");
  command->add_option("IN", options->in, "game directory, FILE.zvr, FILE.json, standard or -")->required();
  command->add_flag("--json", options->json, "the same as one JSON document");
  AddReachOption(*command, options->reach);
  command->callback([options, &io] { Conclude(RunReport(*options, io)); });
}

}  // namespace zv::zvmap

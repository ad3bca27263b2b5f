// zvmap rebalance IN -o OUT [--radius R] [--budget N] [--by LIST] [--margin M] [--near R1,R2]:
// moves homeworlds to other planets near their places so that the map's score rises, every
// planet and wormhole left where it is, and says what it moved and how to make it again.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "analysis/FairnessReport.h"
#include "analysis/Rebalance.h"
#include "common/RaceNames.h"
#include "zvmap/Commands.h"
#include "zvmap/LayoutSeeds.h"
#include "zvmap/MapSink.h"
#include "zvmap/MapSource.h"
#include "zvmap/Rebalancing.h"
#include "zvmap/ScoringOptions.h"

namespace zv::zvmap {

namespace {

struct RebalanceCommandOptions {
  std::string in;
  std::string out;
  RebalanceText repair;
  ScoringText scoring;
};

std::string MoveText(const MapData& map, const fair::HomeworldMove& m) {
  const PlanetRec& a = map.Planets[m.from];
  const PlanetRec& b = map.Planets[m.to];
  const double dx = static_cast<double>(a.X) - b.X, dy = static_cast<double>(a.Y) - b.Y;
  return "  race " + std::to_string(m.race) + " (" + std::string(RaceName(m.race)) + "): planet " +
         std::to_string(m.from) + " -> " + std::to_string(m.to) + " (" + fair::Fixed2(std::sqrt(dx * dx + dy * dy)) +
         " away)\n";
}

Status RunRebalance(const RebalanceCommandOptions& o, CommandIo& io) {
  auto scoring = ParseScoring("rebalance", o.scoring);
  if (!scoring) return scoring.failure();
  auto source = LoadMapSource(o.in);
  if (!source) return source.failure();
  MapDocument doc = std::move(source.value());

  fair::RebalanceOptions options = RepairOptions(o.repair, scoring.value());
  const fair::HomeworldRules rules = doc.recipe ? RulesOf(*doc.recipe) : fair::HomeworldRules{};
  const fair::RebalanceResult result = fair::Rebalance(doc.map, options, rules);

  // A map of a recipe this program makes again exactly can be reproduced from the recipe.
  const bool fromRecipe = doc.recipe && !doc.rebalanced && MakeMap(*doc.recipe) == std::optional<MapData>(doc.map);
  if (result.Improved()) {
    doc.map = result.map;
    doc.rebalanced = RebalanceRecord{options, result.moves};
  }
  if (Status written = WriteMapSink(o.out, doc)) return written;

  std::string text = "score by " + fair::MeasureListText(options.by) + ": " + fair::ScoreText(result.before) + " before, " +
                     fair::ScoreText(result.after) + " after (" + std::to_string(result.steps) + " steps)\n";
  if (!result.Improved()) {
    text += "no move raises the score: " + o.out + " is the map unchanged\n";
  } else {
    text += "moved:\n";
    for (const fair::HomeworldMove& m : result.moves) text += MoveText(doc.map, m);
  }
  // From a recipe, the generated map is written where the input was read, under its name.
  const std::string repair = "zvmap rebalance " + o.in + " -o " + o.out + " " + RepairOptionsText(options);
  text += "reproduce with:\n";
  if (fromRecipe) text += "  " + ReproducingLine(*doc.recipe) + " --json " + o.in + "\n";
  text += "  " + repair + "\n";
  io.out << text;
  return Ok();
}

}  // namespace

void AddRebalanceCommand(CLI::App& app, CommandIo& io) {
  auto options = std::make_shared<RebalanceCommandOptions>();
  CLI::App* command = app.add_subcommand("rebalance", "Move homeworlds to nearby planets to make a map fairer");
  command->group(CommandsGroup);
  command->footer(
      "Every planet and wormhole stays where it is; only the homeworld planets change. Each\n"
      "homeworld stays within --radius of its place in IN, no two share a planet, no two come\n"
      "closer than the closest pair of IN (nor, where IN's recipe has them, nearer the border than\n"
      "its min-border-distance or each other than its min-homeworld-distance). Moves and swaps are\n"
      "tried race by race, nearest planets first, each kept only when the score (--by) rises, until\n"
      "a pass finds nothing or --budget scores were worked out: the same IN and options always give\n"
      "the same OUT. A map no move improves is written unchanged. IN is a game directory, FILE.zvr,\n"
      "FILE.json or standard; OUT a directory, FILE.zvr or FILE.json.");
  command->add_option("IN", options->in, "game directory, FILE.zvr, FILE.json or standard")->required();
  command->add_option("-o,--output", options->out, "where the map goes")->required()->type_name("OUT");
  AddRepairOptions(*command, options->repair);
  AddScoringOptions(*command, options->scoring);
  command->callback([options, &io] { Conclude(RunRebalance(*options, io)); });
}

}  // namespace zv::zvmap

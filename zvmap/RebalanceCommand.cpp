// zvmap rebalance IN [-o OUT] [--radius R] [--budget N] [--by LIST] [--margin M] [--near R1,R2]:
// moves homeworlds to other planets near their places so that the map's score rises, every
// planet and wormhole left where it is, and says what it moved and how to make it again.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "analysis/FairnessReport.h"
#include "analysis/Rebalance.h"
#include "common/RaceNames.h"
#include "zvmap/Commands.h"
#include "zvmap/LayoutSeeds.h"
#include "zvmap/MapSource.h"
#include "zvmap/OutputTarget.h"
#include "zvmap/Rebalancing.h"
#include "zvmap/ScoringOptions.h"

namespace zv::zvmap {

namespace {

// Loads one map, lets fair::Rebalance try to raise its score, and writes the outcome with an
// account of the moves. The command line parser fills the options, and the command's callback
// hands them to RunRebalance. Scoring and outputs are settled before the map is read; then the
// repair runs, the map is written, and the account is printed last, ending in the commands that
// make the result again. A failure at one of these steps ends the run there, before the account.
struct RebalanceCommandOptions {
  std::string in;
  OutputOptions output;
  RebalanceText repair;
  ScoringText scoring;
};

// The distance is the straight line between the two planets. The coordinates become doubles before
// they are subtracted, so a negative difference cannot wrap round: from (100,100) to (130,140) the
// result is 50.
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
  auto outputs = ResolveMapOutputs(o.output);
  if (!outputs) return outputs.failure();
  auto source = LoadMapSource(o.in, StandardInputOf(io));
  if (!source) return source.failure();
  MapDocument doc = std::move(source.value());

  fair::RebalanceOptions options = RepairOptions(o.repair, scoring.value());
  // A recipe brings its own homeworld rules into the repair; a map without one is repaired under
  // default-constructed rules.
  const fair::HomeworldRules rules = doc.recipe ? RulesOf(*doc.recipe) : fair::HomeworldRules{};
  const fair::RebalanceResult result = fair::Rebalance(doc.map, options, rules);

  // A map of a recipe this program makes again exactly can be reproduced from the recipe.
  const bool fromRecipe = doc.recipe && !doc.rebalanced && MakeMap(*doc.recipe) == std::optional<MapData>(doc.map);
  // fromRecipe has to be settled before this block, because it compares the remade map with the
  // one read, which is replaced here. An input already rebalanced does not count as made from its
  // recipe.
  if (result.Improved()) {
    doc.map = result.map;
    doc.rebalanced = RebalanceRecord{options, result.moves};
  }
  // A Status tests true when it holds a failure, so a failed write returns here and no account is
  // given.
  if (Status written = WriteMapOutputs(outputs.value().targets, doc, o.output, io)) return written;

  // The account is gathered in one string because its stream depends on the outputs: it moves to
  // standard error when the map itself goes to standard output.
  std::string text = "score by " + fair::MeasureListText(options.by) + ": " + fair::ScoreText(result.before) + " before, " +
                     fair::ScoreText(result.after) + " after (" + std::to_string(result.steps) + " steps)\n";
  if (!result.Improved()) {
    text += "no move raises the score: the map is written unchanged\n";
  } else {
    text += "moved:\n";
    // doc.map is the repaired map by now, which does no harm: MoveText reads only planet
    // positions, and the repair leaves those alone.
    for (const fair::HomeworldMove& m : result.moves) text += MoveText(doc.map, m);
  }
  // From a recipe, the generated map is written where the input was read, under its name, or
  // piped in where it came from standard input.
  std::string outputText;
  for (const OutputTarget& target : outputs.value().targets) outputText += " -o " + target.path;
  if (!o.output.format.empty()) outputText += " --format " + o.output.format;
  const std::string repair = "zvmap rebalance " + o.in + outputText + " " + RepairOptionsText(options);
  text += "reproduce with:\n";
  if (fromRecipe && o.in == "-") {
    text += "  " + ReproducingLine(*doc.recipe) + " | " + repair + "\n";
  } else {
    // When the input does not match its recipe, the repair command stands alone, and making the
    // result again takes the same input.
    if (fromRecipe) text += "  " + ReproducingLine(*doc.recipe) + " -o " + o.in + "\n";
    text += "  " + repair + "\n";
  }
  (outputs.value().onStandardOutput ? io.err : io.out) << text;
  return Ok();
}

}  // namespace

void AddRebalanceCommand(CLI::App& app, CommandIo& io) {
  // Shared, so that the options outlive this function: the parser writes into them and the
  // callback reads them later. io is held by reference and must live until parsing is over.
  auto options = std::make_shared<RebalanceCommandOptions>();
  options->output.kinds = {OutputKind::JsonMap, OutputKind::GameDirectory, OutputKind::MapFile, OutputKind::Picture};
  CLI::App* command = app.add_subcommand("rebalance", "Move homeworlds to nearby planets to make a map fairer");
  command->group(CommandsGroup);
  command->footer(
      "Every planet and wormhole stays where it is; only the homeworld planets change. Each\n"
      "homeworld stays within --radius of its place in IN, no two share a planet, no two come\n"
      "closer than the closest pair of IN (nor, where IN's recipe has them, nearer the border than\n"
      "its min-border-distance or each other than its min-homeworld-distance). Moves and swaps are\n"
      "tried race by race, nearest planets first, each kept only when the score (--by) rises, until\n"
      "a pass finds nothing or --budget scores were worked out: the same IN and options always give\n"
      "the same output. A map no move improves is written unchanged. IN is a game directory,\n"
      "FILE.zvr, FILE.json, standard or - (standard input).\n" +
      OutputRulesHelp(options->output.kinds) +
      "\nWithout an output the map goes to standard output as JSON, and what was moved to standard\n"
      "error.");
  command->add_option("IN", options->in, "game directory, FILE.zvr, FILE.json, standard or -")->required();
  AddOutputOptions(*command, options->output, OutputCount::Many);
  AddRepairOptions(*command, options->repair);
  AddScoringOptions(*command, options->scoring);
  command->callback([options, &io] { Conclude(RunRebalance(*options, io)); });
}

}  // namespace zv::zvmap

// zvmap generate LAYOUT: one run of a layout, the same map as the window's from the same
// seed and answers, written as host files, a .ZVR, a JSON map or a picture (standard output's
// JSON when no output is named), and the line that makes it again.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "common/GenerationRecipe.h"
#include "generators/GeneratorCore.h"
#include "generators/RunRecipe.h"
#include "zvmap/Commands.h"
#include "zvmap/LayoutOptions.h"
#include "zvmap/OutputTarget.h"

namespace zv::zvmap {

namespace {

// Makes one map from a layout, its answers and a seed, writes it and prints the line that makes it
// again. AddGenerateCommand adds a subcommand for each layout, each with its own GenerateOptions,
// which the parse fills and the callback hands to RunGenerate. The seed stays text until the run,
// and the answers are shared with the layout's own options.
struct GenerateOptions {
  const LayoutInfo* layout = nullptr;
  std::shared_ptr<Answers> answers = std::make_shared<Answers>();
  std::optional<std::string> seed;
  OutputOptions output;
};

// Seed and outputs are checked before the map is made, so a wrong option costs no run and writes
// nothing.
Status RunGenerate(const GenerateOptions& options, CommandIo& io) {
  const LayoutInfo& layout = *options.layout;
  auto seed = SeedOption(options.seed);
  if (!seed) return seed.failure();
  auto outputs = ResolveMapOutputs(options.output);
  if (!outputs) return outputs.failure();

  MapDocument doc;
  // The header is set up first, as GenerateMap then works on the same map record.
  InitMapHeader(doc.map.Header);
  const GenerationResult result = GenerateMap(layout, seed.value(), *options.answers, doc.map);
  // A Status is true when it holds a failure, the opposite of the results tested with ! above.
  if (auto failed = RunFailure(layout, result)) return failed;
  // The recipe takes the values the run reports, not the answers as typed. It has to be set before
  // the writing, as the outputs get the whole document and the last line dereferences it.
  doc.recipe = RecipeOf(layout.Name, seed.value(), result.Values);

  // A failed write returns here, so the reproducing line is printed only for a map that was
  // written.
  if (auto failed = WriteMapOutputs(outputs.value().targets, doc, options.output, io)) return failed;
  (outputs.value().onStandardOutput ? io.err : io.out) << ReproducingLine(*doc.recipe) << "\n";
  return Ok();
}

}  // namespace

void AddGenerateCommand(CLI::App& app, CommandIo& io) {
  CLI::App* generate = app.add_subcommand("generate", "Make a map with one of the seven layouts");
  generate->group(CommandsGroup);
  // Exactly one layout must follow, so generate alone is a usage error.
  generate->require_subcommand(1);
  generate->footer(
      "zvmap generate LAYOUT --help lists the layout's fields. A field not given takes its first value,\n"
      "as Enter does in the window. The run clears all 500 planet records first, so the layout, its\n"
      "answers and the seed are the whole recipe of the map: the line printed at the end makes it again\n"
      "(on standard output, or on standard error when the map itself goes to standard output).");
  for (const LayoutInfo& layout : Layouts()) {
    // A fresh set for each layout keeps the seed, answers and outputs of one subcommand out of the
    // others.
    auto options = std::make_shared<GenerateOptions>();
    // The address is kept until the callback runs, so the loop has to go by reference: the address
    // of a copy would dangle.
    options->layout = &layout;
    CLI::App* command = AddLayoutCommand(*generate, layout, options->answers);
    // A function option stores the text only when --seed is given, so an empty optional means that
    // no seed was named.
    command
        ->add_option_function<std::string>(
            "--seed", [options](const std::string& text) { options->seed = text; },
            "the random generator's 32-bit state at the start, decimal or 0x hex (default: from the clock)")
        ->type_name("N");
    options->output.kinds = {OutputKind::JsonMap, OutputKind::GameDirectory, OutputKind::MapFile, OutputKind::Picture};
    AddOutputOptions(*command, options->output, OutputCount::Many);
    AddNamedOutput(*command, options->output, "--out", OutputKind::GameDirectory,
                   "write XYPLAN.DAT, HOMEWRLD.INI and WORMHOLE.TXT into DIR", "DIR");
    AddNamedOutput(*command, options->output, "--zvr", OutputKind::MapFile, "write the map as a .ZVR map file", "FILE");
    AddNamedOutput(*command, options->output, "--json", OutputKind::JsonMap, "write the map as a JSON map", "FILE");
    AddNamedOutput(*command, options->output, "--png", OutputKind::Picture, "draw the map area as a PNG", "FILE");
    command->footer(OutputRulesHelp(options->output.kinds) +
                    "\nWithout an output the map goes to standard output as JSON, and the line that makes\n"
                    "it again to standard error; nothing is written into the current directory unless named.");
    command->callback([options, &io] { Conclude(RunGenerate(*options, io)); });
  }
}

}  // namespace zv::zvmap

// zvmap generate LAYOUT: one run of a layout, the same map as the window's from the same
// seed and answers, written as host files, a .ZVR, a JSON map or a picture, and the line
// that makes it again.
#include <memory>
#include <optional>
#include <string>

#include "common/GenerationRecipe.h"
#include "generators/GeneratorCore.h"
#include "generators/RunRecipe.h"
#include "zvmap/Commands.h"
#include "zvmap/LayoutOptions.h"
#include "zvmap/MapPicture.h"
#include "zvmap/MapSink.h"

namespace zv::zvmap {

namespace {

struct GenerateOptions {
  const LayoutInfo* layout = nullptr;
  std::shared_ptr<Answers> answers = std::make_shared<Answers>();
  std::optional<std::string> seed;
  std::string out, zvr, json, png;
};

Status WriteOutputs(const GenerateOptions& options, const MapDocument& doc) {
  const bool none = options.out.empty() && options.zvr.empty() && options.json.empty() && options.png.empty();
  if (!options.out.empty() || none) {
    if (auto failed = WriteHostFilesTo(none ? "." : options.out, doc.map)) return failed;
  }
  if (!options.zvr.empty()) {
    if (auto failed = WriteMapFileTo(options.zvr, doc.map)) return failed;
  }
  if (!options.json.empty()) {
    if (auto failed = WriteJsonMapTo(options.json, doc)) return failed;
  }
  if (!options.png.empty()) {
    auto png = SquarePng(DrawMapArea(doc.map, MapViewFlags{}, 1), MapAreaPixels);
    if (!png) return Failure{options.png, png.failure().why};
    if (auto failed = WriteBytesTo(options.png, png.value())) return failed;
  }
  return Ok();
}

Status RunGenerate(const GenerateOptions& options, CommandIo& io) {
  const LayoutInfo& layout = *options.layout;
  auto seed = SeedOption(options.seed);
  if (!seed) return seed.failure();

  MapDocument doc;
  InitMapHeader(doc.map.Header);
  const GenerationResult result = GenerateMap(layout, seed.value(), *options.answers, doc.map);
  if (auto failed = RunFailure(layout, result)) return failed;
  doc.recipe = RecipeOf(layout.Name, seed.value(), result.Values);

  if (auto failed = WriteOutputs(options, doc)) return failed;
  io.out << ReproducingLine(*doc.recipe) << "\n";
  return Ok();
}

}  // namespace

void AddGenerateCommand(CLI::App& app, CommandIo& io) {
  CLI::App* generate = app.add_subcommand("generate", "Make a map with one of the seven layouts");
  generate->group(CommandsGroup);
  generate->require_subcommand(1);
  generate->footer(
      "zvmap generate LAYOUT --help lists the layout's fields. A field not given takes its first value,\n"
      "as Enter does in the window. The run clears all 500 planet records first, so the layout, its\n"
      "answers and the seed are the whole recipe of the map: the line printed at the end makes it again.");
  for (const LayoutInfo& layout : Layouts()) {
    auto options = std::make_shared<GenerateOptions>();
    options->layout = &layout;
    CLI::App* command = AddLayoutCommand(*generate, layout, options->answers);
    command
        ->add_option_function<std::string>(
            "--seed", [options](const std::string& text) { options->seed = text; },
            "the random generator's 32-bit state at the start, decimal or 0x hex (default: from the clock)")
        ->type_name("N");
    command->add_option("--out", options->out, "write XYPLAN.DAT, HOMEWRLD.INI and WORMHOLE.TXT into DIR")
        ->type_name("DIR");
    command->add_option("--zvr", options->zvr, "write the map as a .ZVR map file")->type_name("FILE");
    command->add_option("--json", options->json, "write the map as a JSON map")->type_name("FILE");
    command->add_option("--png", options->png, "draw the map area as a PNG")->type_name("FILE");
    command->footer("With none of --out, --zvr, --json and --png the host files go into the current directory.");
    command->callback([options, &io] { Conclude(RunGenerate(*options, io)); });
  }
}

}  // namespace zv::zvmap

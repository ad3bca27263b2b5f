// zvmap render IN -o FILE.png: the map area as the window's map view draws it.
#include <memory>
#include <string>

#include "zvmap/Commands.h"
#include "zvmap/HelpFormat.h"
#include "zvmap/MapPicture.h"
#include "zvmap/MapSource.h"
#include "zvmap/OutputTarget.h"

namespace zv::zvmap {

namespace {

// Draws one map as a PNG and writes it to a single target. The parser fills these options and the
// callback passes them to RunRender, which settles the target, loads the map, draws and encodes
// the picture in memory, and only then hands the bytes to the writer. A picture that cannot be
// encoded therefore fails before the write begins.
struct RenderOptions {
  std::string in;
  OutputOptions output;
  int scale = 1;
  bool lines = false;
  bool noWormholes = false;
  bool territory = false;
  bool legend = false;
};

Status RunRender(const RenderOptions& options, CommandIo& io) {
  auto targets = ResolveOutputs(options.output);
  if (!targets) return targets.failure();
  // front() needs at least one target; the command makes -o required, so parsing fails before this
  // point without it.
  const OutputTarget& target = targets.value().front();
  auto source = LoadMapSource(options.in, StandardInputOf(io));
  if (!source) return source.failure();
  // The option says what to leave out while the view flag says what to show, hence the negation:
  // wormholes are drawn unless --no-wormholes was given.
  const PictureChoice choice{options.scale, MapViewFlags{options.lines, !options.noWormholes}, options.territory,
                             options.legend};
  auto png = PicturePng(DrawPicture(source.value().map, choice));
  // The encoder's reason is kept, but the failure is given the target's path, so that the message
  // names the output concerned.
  if (!png) return Failure{target.path, png.failure().why};
  return WriteBytesOutput(target, png.value(), options.output, io);
}

}  // namespace

void AddRenderCommand(CLI::App& app, CommandIo& io) {
  // The callback holds a share of the options, which keeps the fields bound below alive until the
  // command has run.
  auto options = std::make_shared<RenderOptions>();
  options->output.kinds = {OutputKind::Picture};
  CLI::App* command = app.add_subcommand("render", "Draw a map as a PNG, as the window's map view shows it");
  command->group(CommandsGroup);
  command->footer(
      "The 480 x 480 map area in the 16 VGA colours, each pixel drawn as a K x K square with --scale;\n"
      "--legend widens the picture by the column of race names.\n"
      "IN is a game directory, FILE.zvr, FILE.json, standard or - (standard input). -o names a\n"
      "FILE.png (any letter case), or - for standard output.");
  command->add_option("IN", options->in, "game directory, FILE.zvr, FILE.json, standard or -")->required();
  AddOutputOptions(*command, options->output, OutputCount::One, "the PNG file to write, or - for standard output");
  // AddOutputOptions has to come first, since it is what adds the -o looked up here.
  command->get_option("-o")->required();
  command->add_option("--scale", options->scale, "whole factor K, 1..8 (default 1): the map area drawn as 480K x 480K pixels")
      ->check(InRange(1, MaxPictureScale))
      ->default_val(1);
  command->add_flag("--lines", options->lines,
                    "draw each race's line from its homeworld to the right edge, level with its name\n"
                    "in the window's side panel (as the check box \"show lines\" does)");
  command->add_flag("--legend", options->legend,
                    "add a column right of the map with the eleven race names in their colours, each\n"
                    "level with its line; with --territory each race's territory beside its name");
  CLI::Option* noWormholes = command->add_flag("--no-wormholes", options->noWormholes, "leave the wormholes out");
  // Given together with --no-wormholes, this flag is a parsing error, so RunRender does not meet
  // that pair.
  command->add_flag("--territory", options->territory,
                    "shade the map by territory, as F4 in zenovar: each pixel in a dim version of the colour\n"
                    "of the race whose homeworld is nearest (black where two are equally near), the planets\n"
                    "in their nearest race's colour (white where shared), the homeworld rings on top")
      ->excludes(noWormholes);
  command->callback([options, &io] { Conclude(RunRender(*options, io)); });
}

}  // namespace zv::zvmap

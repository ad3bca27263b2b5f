// zvmap render IN -o FILE.png: the map area as the window's map view draws it.
#include <memory>
#include <string>

#include "zvmap/Commands.h"
#include "zvmap/MapPicture.h"
#include "zvmap/MapSource.h"
#include "zvmap/OutputTarget.h"

namespace zv::zvmap {

namespace {

struct RenderOptions {
  std::string in;
  OutputOptions output;
  int scale = 1;
  bool lines = false;
  bool noWormholes = false;
  bool territory = false;
};

Status RunRender(const RenderOptions& options, CommandIo& io) {
  auto targets = ResolveOutputs(options.output);
  if (!targets) return targets.failure();
  const OutputTarget& target = targets.value().front();
  auto source = LoadMapSource(options.in, StandardInputOf(io));
  if (!source) return source.failure();
  const MapViewFlags flags{options.lines, !options.noWormholes};
  const MapData& map = source.value().map;
  auto png = SquarePng(options.territory ? DrawTerritoryArea(map, options.scale) : DrawMapArea(map, flags, options.scale),
                       MapAreaPixels * options.scale);
  if (!png) return Failure{target.path, png.failure().why};
  return WriteBytesOutput(target, png.value(), options.output, io);
}

}  // namespace

void AddRenderCommand(CLI::App& app, CommandIo& io) {
  auto options = std::make_shared<RenderOptions>();
  options->output.kinds = {OutputKind::Picture};
  CLI::App* command = app.add_subcommand("render", "Draw a map as a PNG, as the window's map view shows it");
  command->group(CommandsGroup);
  command->footer(
      "The 480 x 480 map area in the 16 VGA colours, each pixel drawn as a K x K square with --scale.\n"
      "IN is a game directory, FILE.zvr, FILE.json, standard or - (standard input). -o names a\n"
      "FILE.png (any letter case), or - for standard output.");
  command->add_option("IN", options->in, "game directory, FILE.zvr, FILE.json, standard or -")->required();
  AddOutputOptions(*command, options->output, OutputCount::One, "the PNG file to write, or - for standard output");
  command->get_option("-o")->required();
  command->add_option("--scale", options->scale, "whole factor K: a picture of 480K x 480K pixels")
      ->check(CLI::Range(1, MaxPictureScale))
      ->default_val(1);
  CLI::Option* lines =
      command->add_flag("--lines", options->lines, "draw the line from each race's name to its homeworld");
  CLI::Option* noWormholes = command->add_flag("--no-wormholes", options->noWormholes, "leave the wormholes out");
  command->add_flag("--territory", options->territory,
                    "shade the map by territory, as F4 in zenovar: each pixel in a dim version of the colour\n"
                    "of the race whose homeworld is nearest (black where two are equally near), the planets\n"
                    "in their nearest race's colour (white where shared), the homeworld rings on top")
      ->excludes(lines)
      ->excludes(noWormholes);
  command->callback([options, &io] { Conclude(RunRender(*options, io)); });
}

}  // namespace zv::zvmap

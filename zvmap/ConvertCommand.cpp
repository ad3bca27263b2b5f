// zvmap convert IN OUT: a map from one form into another (game directory, .ZVR, JSON map).
#include <memory>
#include <string>

#include "zvmap/Commands.h"
#include "zvmap/MapSink.h"
#include "zvmap/MapSource.h"

namespace zv::zvmap {

namespace {

struct ConvertOptions {
  std::string in;
  std::string out;
};

Status RunConvert(const ConvertOptions& options) {
  auto source = LoadMapSource(options.in);
  if (!source) return source.failure();
  // The names go along wherever they can; a name file that gives none is not passed over.
  if (source.value().namesFailure && KindOfArgument(options.out) != MapKind::MapFile) {
    return *source.value().namesFailure;
  }
  return WriteMapSink(options.out, source.value());
}

}  // namespace

void AddConvertCommand(CLI::App& app, CommandIo&) {
  auto options = std::make_shared<ConvertOptions>();
  CLI::App* command =
      app.add_subcommand("convert", "Convert a map between a game directory, a .ZVR file and a JSON map");
  command->group(CommandsGroup);
  command->footer(
      "Each argument's form is told by its name: ending in .zvr or .json (any letter case) it is a\n"
      "file of that kind, else a game directory holding XYPLAN.DAT, HOMEWRLD.INI and WORMHOLE.TXT.\n"
      "IN may be the word standard, the built-in standard map. A missing output directory is created.\n"
      "The planet names go with the map: a game directory's PLANET.NM becomes the JSON map's names,\n"
      "and a JSON map's names become PLANET.NM; an existing PLANET.NM is left alone when the map has\n"
      "no names. A .ZVR file holds no names.");
  command->add_option("IN", options->in, "game directory, FILE.zvr, FILE.json or standard")->required();
  command->add_option("OUT", options->out, "game directory, FILE.zvr or FILE.json")->required();
  command->callback([options] { Conclude(RunConvert(*options)); });
}

}  // namespace zv::zvmap

// zvmap convert IN OUT: a map from one form into another (game directory, .ZVR, JSON map),
// either side standard input or output as "-".
#include <algorithm>
#include <memory>
#include <string>

#include "zvmap/Commands.h"
#include "zvmap/MapSource.h"
#include "zvmap/OutputTarget.h"

namespace zv::zvmap {

namespace {

// Reads one map and writes it again in another form. The parse fills a ConvertOptions that
// AddConvertCommand shares with the callback, and the callback passes it to RunConvert, which
// turns the positional OUT into an output path, resolves the targets, loads the source and writes
// it. Each step that fails ends the run with its own failure, which Conclude carries out of the
// parse.
struct ConvertOptions {
  std::string in;
  std::string out;  // the positional form of -o
  OutputOptions output;
};

// The options are not const because OUT is moved in among the -o paths, so that one list describes
// the outputs from there on.
Status RunConvert(ConvertOptions& options, CommandIo& io) {
  if (!options.out.empty() && !options.output.paths.empty())
    return UsageFailure("convert", "takes OUT or -o, not both");
  if (!options.out.empty()) options.output.paths.push_back(options.out);
  if (options.output.paths.empty()) return UsageFailure("convert", "OUT or -o is needed");
  // The targets are resolved before the input is loaded, so a wrong output is refused without
  // reading a map or waiting on standard input.
  auto targets = ResolveOutputs(options.output);
  if (!targets) return targets.failure();
  auto source = LoadMapSource(options.in, StandardInputOf(io));
  if (!source) return source.failure();
  // The names go along wherever they can; a name file that gives none is not passed over.
  const bool namesGo = std::any_of(targets.value().begin(), targets.value().end(),
                                   [](const OutputTarget& t) { return t.kind != OutputKind::MapFile; });
  if (source.value().namesFailure && namesGo) return *source.value().namesFailure;
  return WriteMapOutputs(targets.value(), source.value(), options.output, io);
}

}  // namespace

void AddConvertCommand(CLI::App& app, CommandIo& io) {
  // Shared with the callback, which runs during the parse, after this function has returned.
  auto options = std::make_shared<ConvertOptions>();
  // Set before the footer below, since OutputRulesHelp reads the kinds at once.
  options->output.kinds = {OutputKind::JsonMap, OutputKind::GameDirectory, OutputKind::MapFile};
  CLI::App* command =
      app.add_subcommand("convert", "Convert a map between a game directory, a .ZVR file and a JSON map");
  command->group(CommandsGroup);
  command->footer(
      "IN is told by its name: ending in .zvr or .json (any letter case) it is a file of that kind,\n"
      "the word standard is the built-in standard map, - is standard input (a .ZVR when it begins\n"
      "with the .ZVR signature ZENOVAR#, else a JSON map), anything else a game directory holding XYPLAN.DAT,\n"
      "HOMEWRLD.INI and WORMHOLE.TXT. A missing output directory is created.\n"
      "The planet names go with the map: a game directory's PLANET.NM becomes the JSON map's names,\n"
      "and a JSON map's names become PLANET.NM; an existing PLANET.NM is left alone when the map has\n"
      "no names. A .ZVR file holds no names.\n" +
      OutputRulesHelp(options->output.kinds));
  command->add_option("IN", options->in, "game directory, FILE.zvr, FILE.json, standard or -")->required();
  command->add_option("OUT", options->out, "the same as -o OUT")->type_name("PATH");
  AddOutputOptions(*command, options->output, OutputCount::One);
  command->callback([options, &io] { Conclude(RunConvert(*options, io)); });
}

}  // namespace zv::zvmap

// zvmap page IN -o FILE.html: the map as one self-contained page to hand to the players (or
// to keep as the host), with the planet names from --names, the map, its game directory's
// PLANET.NM or the stock names, in that order.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/Measures.h"
#include "common/FileLookup.h"
#include "common/FileReading.h"
#include "common/PlanetNames.h"
#include "common/StockNames.h"
#include "zvmap/Commands.h"
#include "zvmap/MapPage.h"
#include "zvmap/MapSource.h"
#include "zvmap/OutputTarget.h"
#include "zvmap/ReachOption.h"

namespace zv::zvmap {

namespace {

// Builds one HTML page from a map and writes it to a single output. The parser fills a shared
// options object, and its callback runs the steps in order: resolve the output, load the map,
// choose the planet names, build the page, write the bytes. The first failure ends the run before
// anything is written. The names travel with a phrase saying where they came from, so the page can
// tell its reader.
struct PageCommandOptions {
  std::string in;
  OutputOptions output;
  std::string names;
  std::string title;
  bool players = false;
  bool noWormholes = false;
  std::vector<uint32_t> reach = fair::DefaultReach();
};

Result<PageNames> NamesFor(const PageCommandOptions& options, const MapDocument& doc) {
  // A file given by --names is final: if it is missing or malformed the command fails and does not
  // fall back to the map's names.
  if (!options.names.empty()) {
    const auto path = FindPathAnyCase(options.names);
    if (!path) return Failure{options.names, "no such file"};
    const auto bytes = ReadFileBytes(*path, NameFileSize);
    if (!bytes) return Failure{options.names, "cannot be read"};
    const auto table = NamesFromBytes(*bytes);
    if (!table) {
      return Failure{options.names, "holds " + std::to_string(bytes->size()) + " bytes, a name file 10000 (500 names of 20)"};
    }
    return PageNames{*table, "from " + std::filesystem::path(options.names).filename().string()};
  }
  // Names that the map should have brought but could not are an error, not a reason to use the
  // stock names. Because --names is handled first, giving it gets past this failure.
  if (doc.namesFailure) return *doc.namesFailure;
  if (doc.names) {
    // Standard input holds a JSON map or a .ZVR, and only the JSON map has names.
    const MapKind kind = KindOfArgument(options.in);
    const bool json = kind == MapKind::JsonMap || kind == MapKind::StandardInput;
    return PageNames{*doc.names, json ? "from the JSON map" : "from PLANET.NM of the game directory"};
  }
  return PageNames{StockNames(), "the stock names"};
}

std::string DefaultTitle(const std::string& in) {
  if (KindOfArgument(in) == MapKind::Standard) return "Zyr's Echo Cluster";
  if (KindOfArgument(in) == MapKind::StandardInput) return "Star map";
  std::string name = std::filesystem::path(in).lexically_normal().filename().string();
  // A path ending in a slash has an empty file name, so "maps/best/" takes "best" from its parent
  // and gives "Star map: best". For "." the parent is empty too, and the plain "Star map" remains.
  if (name.empty() || name == ".") name = std::filesystem::path(in).lexically_normal().parent_path().filename().string();
  return name.empty() ? "Star map" : "Star map: " + name;
}

Status RunPage(const PageCommandOptions& options, CommandIo& io) {
  // Resolved before the map is loaded, so a bad -o fails before standard input is read.
  auto targets = ResolveOutputs(options.output);
  if (!targets) return targets.failure();
  auto source = LoadMapSource(options.in, StandardInputOf(io));
  if (!source) return source.failure();
  auto names = NamesFor(options, source.value());
  if (!names) return names.failure();
  PageOptions page;
  page.title = options.title.empty() ? DefaultTitle(options.in) : options.title;
  page.players = options.players;
  page.wormholes = !options.noWormholes;
  page.reach = options.reach;
  const std::string html = BuildMapPage(source.value(), names.value(), page);
  // Taking the first target relies on -o being required: without any output the list would be
  // empty.
  return WriteBytesOutput(targets.value().front(), std::vector<uint8_t>(html.begin(), html.end()), options.output, io);
}

}  // namespace

void AddPageCommand(CLI::App& app, CommandIo& io) {
  // The callback keeps a copy of this pointer, so the options outlive this function; the parser
  // writes into their fields later. io is held by reference and must last until the parse is over.
  auto options = std::make_shared<PageCommandOptions>();
  // Must come before AddOutputOptions, which builds the --format help from the kinds.
  options->output.kinds = {OutputKind::Page};
  CLI::App* command = app.add_subcommand("page", "Make one self-contained HTML page of a map to hand to the players");
  command->group(CommandsGroup);
  command->footer(
      "One HTML file with everything inline (no request, no other file): the map as the window shows\n"
      "it, to zoom and pan, each planet's number, name and position, a search by name or number, and\n"
      "layers for the wormholes, the grid and the names. The host's page (without --players) adds the\n"
      "homeworlds, the territory, circles of reach R, the race table of zvmap report, the recipe and\n"
      "the homeworld line. Both end with the SHA-256 of the XYPLAN.DAT and WORMHOLE.TXT a save writes.\n"
      "The names come from --names, else the JSON map's names, else the game directory's PLANET.NM,\n"
      "else the stock names; the page says which. IN is a game directory, FILE.zvr, FILE.json,\n"
      "standard or - (standard input). -o names a FILE.html (any letter case), or - for standard\n"
      "output.");
  command->add_option("IN", options->in, "game directory, FILE.zvr, FILE.json, standard or -")->required();
  AddOutputOptions(*command, options->output, OutputCount::One, "the HTML file to write, or - for standard output");
  // AddOutputOptions leaves -o optional; here it is made required, so a page does not go to
  // standard output unasked.
  command->get_option("-o")->required();
  command->add_option("--names", options->names, "a PLANET.NM file to take the names from")->type_name("FILE");
  command->add_option("--title", options->title, "the page's title (default: from IN)")->type_name("TEXT");
  CLI::Option* players =
      command->add_flag("--players", options->players,
                        "the players' page: planets, names and wormholes, no homeworlds");
  command->add_flag("--no-wormholes", options->noWormholes, "leave the wormholes out");
  AddReachOption(*command, options->reach);
  // The option must exist before it can be looked up, so this follows AddReachOption. The circles
  // of reach belong to the host's page, and the parser rejects --reach together with --players.
  command->get_option("--reach")->excludes(players);
  command->callback([options, &io] { Conclude(RunPage(*options, io)); });
}

}  // namespace zv::zvmap

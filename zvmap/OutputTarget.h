// Where a command's output goes, by one rule for every command: `-o PATH` (long --output),
// its kind told by the name (an existing directory or a trailing "/" is a game directory;
// .zvr, .json, .png and .html in any letter case are those kinds; "-" is standard output)
// or by --format where the name does not tell; -n refuses to replace a file; and a line on
// standard error says what was written unless -q.
//
//   options->output.kinds = {OutputKind::Picture};        // what the command writes
//   AddOutputOptions(*command, options->output, OutputCount::One);
//   ...
//   auto targets = ResolveOutputs(options.output);        // in the callback, before the work
//   if (!targets) return targets.failure();
//   return WriteBytesOutput(targets.value().front(), png, options.output, io);
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zvmap/Commands.h"
#include "zvmap/MapDocument.h"
#include "zvmap/MapSource.h"
#include "zvmap/Outcome.h"

namespace zv::zvmap {

enum class OutputKind { GameDirectory, MapFile, JsonMap, Picture, Page };

// "dir", "zvr", "json", "png", "html": the words of --format.
const char* FormatName(OutputKind kind);
std::optional<OutputKind> ParseFormat(const std::string& word);

struct OutputTarget {
  std::string path;  // as given; "-" is standard output
  OutputKind kind = OutputKind::JsonMap;

  bool IsStandardOutput() const { return path == "-"; }
};

// An older spelling's output, such as generate's --zvr FILE.
struct NamedOutput {
  std::string option;  // "--zvr"
  OutputTarget target;
};

enum class OutputCount { One, Many };

// What a command's output options hold after the parse, and what the command may write.
struct OutputOptions {
  std::string command;  // "generate circle", for the messages; set by AddOutputOptions
  std::vector<OutputKind> kinds;  // what the command writes; the first is what "-" is without --format
  std::vector<std::string> paths;  // every -o, in order
  std::vector<NamedOutput> named;  // the older spellings (--out DIR, --zvr FILE, ...), kind given
  std::string format;
  bool noClobber = false;
  bool quiet = false;
  bool many = false;  // -o may be given more than once

  bool Empty() const { return paths.empty() && named.empty(); }
};

// Adds -o/--output PATH (repeatable with OutputCount::Many), --format, -n/--no-clobber and
// -q/--quiet to command, bound to options, which must live as long as the command and name
// its kinds first.
void AddOutputOptions(CLI::App& command, OutputOptions& options, OutputCount count,
                      const std::string& help = "");

// An older spelling that names the kind itself, such as generate's --zvr FILE; marked so in
// --help.
void AddNamedOutput(CLI::App& command, OutputOptions& options, const std::string& name, OutputKind kind,
                    const std::string& help, const std::string& typeName);

// The kind of one path by the rules above; a usage error naming the path when it cannot be
// told, or when it is a kind the command does not write.
Result<OutputTarget> ResolveOutput(const std::string& path, const OutputOptions& options);

// Every -o and older spelling, resolved, in the order given. Standard output may be named once.
Result<std::vector<OutputTarget>> ResolveOutputs(const OutputOptions& options);

// The outputs of a command that makes a map: those given, or standard output when none is
// (nothing is written where it was not named); and whether the map goes to standard output,
// so the command's own text then goes to standard error.
struct MapOutputs {
  std::vector<OutputTarget> targets;
  bool onStandardOutput = false;
};
Result<MapOutputs> ResolveMapOutputs(const OutputOptions& options);

// The files a target would write or replace ("best/XYPLAN.DAT" ..., and a game directory's
// PLANET.NM when the map has names); none for standard output.
std::vector<std::string> FilesOf(const OutputTarget& target, bool withNames = false);

// With -n: a failure naming the first file of the targets that already exists.
Status RefuseToClobber(const std::vector<OutputTarget>& targets, const OutputOptions& options, bool withNames = false);

// Writes the map to every target in its kind (a picture as the window's map view draws it),
// after checking -n for all of them, and then says on io.err what it wrote unless -q. A page
// is not a map kind: a command that writes one makes the bytes itself.
Status WriteMapOutputs(const std::vector<OutputTarget>& targets, const MapDocument& document,
                       const OutputOptions& options, CommandIo& io);

// Writes bytes the command made (a picture, a page) to one target, with -n and the line of
// what was written.
Status WriteBytesOutput(const OutputTarget& target, const std::vector<uint8_t>& bytes, const OutputOptions& options,
                        CommandIo& io);

// What "-" as a command's input reads: standard input of io. Its kind is told by its first
// bytes, as --format names the outputs only: `convert - --format zvr -o -` turns a JSON map
// into a .ZVR.
StandardInput StandardInputOf(CommandIo& io);

// The footer line that explains -o to the user, listing the kinds the command writes.
std::string OutputRulesHelp(const std::vector<OutputKind>& kinds, bool standardOutput = true);

}  // namespace zv::zvmap

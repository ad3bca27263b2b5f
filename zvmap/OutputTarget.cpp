// The output rules of every zvmap command: -o PATH resolved into a kind by its name or
// --format, -n checked for every file before the first is written, the map written in each
// kind, and the line that says what was written.
#include "zvmap/OutputTarget.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "common/FileLookup.h"
#include "common/HostFiles.h"
#include "common/MapFile.h"
#include "common/PlanetNames.h"
#include "common/TextUtil.h"
#include "zvmap/JsonMap.h"
#include "zvmap/MapPicture.h"
#include "zvmap/MapSink.h"

namespace zv::zvmap {

namespace fs = std::filesystem;

namespace {

// Turns a command's output options into targets with a known kind, and writes maps or ready-made
// bytes to them. One table ties a kind to its --format word, name ending and noun, and the
// parsing, the messages and the help read from it. A command sets the kinds it writes, adds the
// options, and after the parse resolves the targets before it does its work. The writers then
// check -n over the targets, check for devices, write, and report the files on standard error.
// Failures come back as values, so the first one ends the run.
struct KindWords {
  OutputKind kind;
  const char* format;  // the word of --format
  const char* ending;  // the name's ending, "" for a directory
  const char* noun;    // for the messages
};

constexpr KindWords Kinds[] = {
    {OutputKind::GameDirectory, "dir", "", "a game directory"},
    {OutputKind::MapFile, "zvr", ".zvr", "a .ZVR map file"},
    {OutputKind::JsonMap, "json", ".json", "a JSON map"},
    {OutputKind::Picture, "png", ".png", "a PNG picture"},
    {OutputKind::Page, "html", ".html", "a map page"},
};

// The table has a row for each enumerator, so the last return only satisfies the compiler; a new
// kind needs a row here or it would pass as a game directory.
const KindWords& WordsOf(OutputKind kind) {
  for (const KindWords& words : Kinds)
    if (words.kind == kind) return words;
  return Kinds[0];
}

bool Has(const std::vector<OutputKind>& kinds, OutputKind kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool Writes(const OutputOptions& options, OutputKind kind) { return Has(options.kinds, kind); }

// dir, zvr, json, png, html: the order the help lists them in, whatever a command prefers.
std::vector<OutputKind> InTableOrder(const std::vector<OutputKind>& kinds) {
  // Walking the table instead of the argument gives the fixed order and also drops duplicates.
  std::vector<OutputKind> ordered;
  for (const KindWords& words : Kinds)
    if (Has(kinds, words.kind)) ordered.push_back(words.kind);
  return ordered;
}

// Lines of at most 95 characters, as the other footers.
std::string Wrapped(const std::string& text) {
  std::string out, line;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    // The 1 is the space before the word: a line of 90 characters still takes a word of 4 (95) but
    // not one of 5. A word longer than 95 is not cut and gets a line of its own.
    if (!line.empty() && line.size() + 1 + word.size() > 95) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return out + line;
}

std::string JoinedFormats(const std::vector<OutputKind>& kinds, const char* between, const char* last) {
  std::string text;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // The last separator goes before the final name: dir, zvr and json with ", " and " or " give
    // "dir, zvr or json", and a single kind gets no separator.
    if (i > 0) text += i + 1 == kinds.size() ? last : between;
    text += FormatName(kinds[i]);
  }
  return text;
}

std::optional<OutputKind> KindOfEnding(const std::string& path) {
  const std::string lower = LowerString(path);
  for (const KindWords& words : Kinds) {
    const std::string ending = words.ending;
    // The empty ending of a directory is skipped because any name would match it. A name must have
    // something before its ending: "Best.ZVR" is a map file, but ".zvr" and "maps/.zvr" tell no
    // kind.
    if (!ending.empty() && lower.size() > ending.size() && lower.ends_with(ending) && !lower.ends_with("/" + ending))
      return words.kind;
  }
  return std::nullopt;
}

// A kind the command does not write: said in the command's terms.
Failure NotWritten(const std::string& path, OutputKind kind, const OutputOptions& options) {
  // Pictures and pages have commands of their own, so the message sends the user there instead of
  // listing what this command writes.
  if (kind == OutputKind::Picture) return UsageFailure(path, "a picture is made with zvmap render");
  if (kind == OutputKind::Page) return UsageFailure(path, "a map page is made with zvmap page");
  std::string what;
  for (std::size_t i = 0; i < options.kinds.size(); ++i) {
    if (i > 0) what += i + 1 == options.kinds.size() ? " or " : ", ";
    what += WordsOf(options.kinds[i]).noun;
  }
  const std::string command = options.command.empty() ? "this command" : options.command;
  return UsageFailure(path, std::string("is ") + WordsOf(kind).noun + "; " + command + " writes " + what);
}

// path with its file name as the writers will find it (in any letter case).
std::string FileAsWritten(const std::string& path) {
  // Only the file name comes from the lookup; the directory part stays as the user typed it. A
  // bare "map.zvr" is looked up in "." but is returned without a "./" in front, so messages show
  // the name as it was given.
  const fs::path file(path);
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::string found = FileForWriting(dir, file.filename().string()).filename().string();
  return file.has_parent_path() ? (file.parent_path() / found).string() : found;
}

// Only regular files are replaced; a device such as /dev/stdout is not one.
Status CheckReplaceable(const std::string& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  // A missing file passes, and so do a directory and a path whose status cannot be read: those are
  // left for the write itself to report. The status follows symbolic links, so a link to a device
  // is refused like the device.
  if (!fs::exists(status) || fs::is_regular_file(status) || fs::is_directory(status)) return Ok();
  return Failure{file, "is not a regular file (-o - writes to standard output)"};
}

Status WriteToStandardOutput(const std::vector<uint8_t>& bytes, CommandIo& io) {
  io.out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing before the test brings out an error that would otherwise stay hidden in the buffer
  // until after success was reported.
  io.out.flush();
  if (!io.out) return Failure{"standard output", "cannot be written"};
  return Ok();
}

Result<std::vector<uint8_t>> EncodedAs(OutputKind kind, const MapDocument& document) {
  switch (kind) {
    case OutputKind::MapFile: return EncodeMapFile(document.map);
    case OutputKind::JsonMap: {
      const std::string text = EncodeJsonMap(document);
      return std::vector<uint8_t>(text.begin(), text.end());
    }
    case OutputKind::Picture: {
      auto png = SquarePng(DrawMapArea(document.map, MapViewFlags{}, 1), MapAreaPixels);
      if (!png) return png.failure();
      return std::move(png.value());
    }
    // Neither is a map in a single file: a directory is written by WriteOneMap, and a page's bytes
    // are made by its own command. Both leave the switch for the usage error below.
    case OutputKind::GameDirectory:
    case OutputKind::Page: break;
  }
  return UsageFailure(FormatName(kind), "is not a kind of map file");
}

Status WriteOneMap(const OutputTarget& target, const MapDocument& document, CommandIo& io) {
  if (target.kind == OutputKind::GameDirectory) {
    // All files of the directory are checked before the first is written, so a device among them
    // stops the write while the other files are still untouched. The name file counts only when
    // the document has names.
    for (const std::string& file : FilesOf(target, document.names.has_value()))
      if (Status failed = CheckReplaceable(file)) return failed;
    if (Status failed = WriteHostFilesTo(target.path, document.map)) return failed;
    // An existing PLANET.NM stays as it is unless the map brings names.
    if (document.names) return WriteNameFileTo(target.path, *document.names);
    return Ok();
  }
  auto bytes = EncodedAs(target.kind, document);
  if (!bytes) {
    Failure failure = bytes.failure();
    // The encoder cannot know the output's name, so its failure is made to name the target the
    // user gave.
    failure.what = target.path;
    return failure;
  }
  if (target.IsStandardOutput()) return WriteToStandardOutput(bytes.value(), io);
  if (Status failed = CheckReplaceable(target.path)) return failed;
  return WriteBytesTo(target.path, bytes.value());
}

void SayWritten(const std::vector<std::string>& files, const OutputOptions& options, CommandIo& io) {
  // Standard output adds no files to the list, so a run that writes only there prints no line.
  if (options.quiet || files.empty()) return;
  io.err << "wrote ";
  for (std::size_t i = 0; i < files.size(); ++i) io.err << (i > 0 ? ", " : "") << files[i];
  io.err << "\n";
}

}  // namespace

const char* FormatName(OutputKind kind) { return WordsOf(kind).format; }

// The word must match exactly: "zvr" is a format and "ZVR" is not, although name endings may be in
// any letter case.
std::optional<OutputKind> ParseFormat(const std::string& word) {
  for (const KindWords& words : Kinds)
    if (word == words.format) return words.kind;
  return std::nullopt;
}

void AddOutputOptions(CLI::App& command, OutputOptions& options, OutputCount count, const std::string& help) {
  // Climbs from the command to the program and puts each name in front: "circle", then "generate
  // circle". The loop stops before the app without a parent, so the program's own name is left
  // out. The command must already hang under its parents and options.command must start empty, or
  // the text comes out wrong.
  for (const CLI::App* at = &command; at != nullptr && at->get_parent() != nullptr; at = at->get_parent())
    options.command = at->get_name() + (options.command.empty() ? "" : " " + options.command);
  std::string text = help;
  if (text.empty()) {
    text = "write to PATH: ";
    for (OutputKind kind : InTableOrder(options.kinds)) {
      const KindWords& words = WordsOf(kind);
      text += kind == OutputKind::GameDirectory ? "a game directory (one that exists, or a name ending in /), "
                                                : "FILE" + std::string(words.ending) + ", ";
    }
    text += "or - for standard output";
    if (count == OutputCount::Many) text += "; once for each output";
  }
  // The limit is kept here and not given to the parser, which takes all -o values in either case.
  // ResolveOutputs then refuses a second output in the command's own words and can count the older
  // spellings too.
  options.many = count == OutputCount::Many;
  command.add_option("-o,--output", options.paths, text)
      ->type_name("PATH")
      ->expected(1)
      ->allow_extra_args(false)  // -o a b: b is the next argument, not a second output
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  // With several kinds --format settles names that do not tell; with one kind there is nothing to
  // choose, so the help speaks of standard output only. The texts are built now, which is why the
  // kinds must be set before this call.
  if (options.kinds.size() > 1)
    command.add_option("--format", options.format,
                       "the kind of each output whose name does not tell it: " +
                           JoinedFormats(InTableOrder(options.kinds), ", ", " or "))
        ->type_name(JoinedFormats(InTableOrder(options.kinds), "|", "|"));
  else
    command.add_option("--format", options.format, "the kind of standard output: " + JoinedFormats(options.kinds, ", ", " or "))
        ->type_name(JoinedFormats(options.kinds, "|", "|"));
  command.add_flag("-n,--no-clobber", options.noClobber, "replace no file that exists: fail and write nothing");
  command.add_flag("-q,--quiet", options.quiet, "do not say on standard error which files were written");
}

void AddNamedOutput(CLI::App& command, OutputOptions& options, const std::string& name, OutputKind kind,
                    const std::string& help, const std::string& typeName) {
  // The callback runs during the parse, after this function has returned, so it copies name and
  // kind but holds options by reference. The kind is stored with the path, so these outputs do not
  // pass through ResolveOutput.
  command
      .add_option_function<std::string>(
          name, [&options, name, kind](const std::string& path) { options.named.push_back({name, {path, kind}}); },
          help + " (older spelling of -o)")
      ->type_name(typeName);
}

Result<OutputTarget> ResolveOutput(const std::string& path, const OutputOptions& options) {
  std::optional<OutputKind> format;
  if (!options.format.empty()) {
    // The word is checked before the path is looked at, so an unknown format, or one the command
    // does not write, is an error even where the name would settle the kind.
    format = ParseFormat(options.format);
    if (!format || !Writes(options, *format))
      return UsageFailure("--format", options.format + " is not " + JoinedFormats(options.kinds, ", ", " or "));
  }
  if (path.empty()) return UsageFailure("-o", "an empty name names no file");
  if (path == "-") {
    // Without --format, JSON is preferred wherever it stands in the list; a command that cannot
    // write it uses its first kind, so one that writes only pages sends HTML. The list must not be
    // empty.
    OutputKind kind = format.value_or(Writes(options, OutputKind::JsonMap) ? OutputKind::JsonMap : options.kinds.front());
    if (kind == OutputKind::GameDirectory)
      return UsageFailure(path, "standard output cannot hold a game directory; name a directory");
    return OutputTarget{path, kind};
  }
  std::optional<OutputKind> kind;
  // The order decides: a trailing slash first, then the ending, then a directory on disk, and
  // --format last. So "map.json" stays JSON even with --format zvr, and "best" without any of
  // these is a usage error.
  if (path.ends_with('/')) kind = OutputKind::GameDirectory;
  if (!kind) kind = KindOfEnding(path);
  std::error_code ec;
  if (!kind && fs::is_directory(path, ec)) {
    // An existing directory cannot become a file, so a --format that asks for one is refused
    // instead of being ignored.
    if (format && *format != OutputKind::GameDirectory)
      return UsageFailure(path, std::string("is a directory, so it cannot be written as ") + WordsOf(*format).noun);
    kind = OutputKind::GameDirectory;
  }
  if (!kind) kind = format;
  if (!kind)
    return UsageFailure(path, "cannot tell the kind from the name; add a .zvr, .json or .png ending, a trailing /, or --format");
  if (!Writes(options, *kind)) return NotWritten(path, *kind, options);
  return OutputTarget{path, *kind};
}

Result<MapOutputs> ResolveMapOutputs(const OutputOptions& options) {
  // Works on a copy, so the "-" put in for a missing output does not show up in the caller's
  // options as if the user had typed it.
  OutputOptions given = options;
  if (given.Empty()) given.paths.push_back("-");
  auto targets = ResolveOutputs(given);
  if (!targets) return targets.failure();
  MapOutputs outputs{std::move(targets.value()), false};
  outputs.onStandardOutput = std::any_of(outputs.targets.begin(), outputs.targets.end(),
                                         [](const OutputTarget& t) { return t.IsStandardOutput(); });
  return outputs;
}

Result<std::vector<OutputTarget>> ResolveOutputs(const OutputOptions& options) {
  // Counts both spellings together: one -o and one older option already make two outputs.
  if (!options.many && options.paths.size() + options.named.size() > 1)
    return UsageFailure(options.command.empty() ? "-o" : options.command, "writes one output; -o is given more than once");
  std::vector<OutputTarget> targets;
  // The -o paths come first in the result and the older spellings after them, whatever their order
  // on the command line.
  for (const std::string& path : options.paths) {
    auto target = ResolveOutput(path, options);
    if (!target) return target.failure();
    targets.push_back(target.value());
  }
  for (const NamedOutput& named : options.named) {
    const OutputTarget& target = named.target;
    if (target.path.empty()) return UsageFailure(named.option, "an empty name names no file");
    if (target.IsStandardOutput() && target.kind == OutputKind::GameDirectory)
      return UsageFailure(target.path, "standard output cannot hold a game directory; name a directory");
    // The older spellings name the kind, but a name that says another kind is a slip, not a
    // wish for a directory called map.png.
    const std::optional<OutputKind> ending = KindOfEnding(target.path);
    if (ending && *ending != target.kind)
      return UsageFailure(target.path, named.option + " writes " + WordsOf(target.kind).noun + ", but the name says " +
                                           WordsOf(*ending).noun + " (-o chooses by the name)");
    targets.push_back(target);
  }
  // Two outputs on one stream would run into each other and neither could be read back.
  if (std::count_if(targets.begin(), targets.end(), [](const OutputTarget& t) { return t.IsStandardOutput(); }) > 1)
    return UsageFailure("-", "standard output can take one output only");
  return targets;
}

std::vector<std::string> FilesOf(const OutputTarget& target, bool withNames) {
  if (target.IsStandardOutput()) return {};
  if (target.kind != OutputKind::GameDirectory) return {FileAsWritten(target.path)};
  // Adds the slash only where it is missing, so "best" and "best/" give the same file names. The
  // lookup supplies the spelling of a file that is there in another letter case, so -n and the
  // final message speak of the file really touched.
  const std::string prefix = target.path.ends_with('/') ? target.path : target.path + "/";
  std::vector<std::string> files;
  for (const char* name : {PlanetFileName, HomeworldFileName, WormholeFileName})
    files.push_back(prefix + FileForWriting(target.path, name).filename().string());
  if (withNames) files.push_back(prefix + FileForWriting(target.path, NameFileName).filename().string());
  return files;
}

Status RefuseToClobber(const std::vector<OutputTarget>& targets, const OutputOptions& options, bool withNames) {
  if (!options.noClobber) return Ok();
  for (const OutputTarget& target : targets) {
    for (const std::string& file : FilesOf(target, withNames)) {
      std::error_code ec;
      // Looks at the link itself, not at what it points to, so a symbolic link with a missing
      // target still counts as an existing file.
      if (fs::exists(fs::symlink_status(file, ec))) return Failure{file, "exists, and --no-clobber replaces no file"};
    }
  }
  return Ok();
}

Status WriteMapOutputs(const std::vector<OutputTarget>& targets, const MapDocument& document,
                       const OutputOptions& options, CommandIo& io) {
  const bool withNames = document.names.has_value();
  // Runs over all targets before any is written, so with -n a clash in the last one leaves the
  // earlier ones unwritten too.
  if (Status refused = RefuseToClobber(targets, options, withNames)) return refused;
  std::vector<std::string> written;
  for (const OutputTarget& target : targets) {
    if (Status failed = WriteOneMap(target, document, io)) {
      // Later targets are not tried after a failure, and finished ones are not taken back, so the
      // user is told which files were already replaced.
      SayWritten(written, options, io);  // what is on disk already, before the failure
      return failed;
    }
    const std::vector<std::string> files = FilesOf(target, withNames);
    written.insert(written.end(), files.begin(), files.end());
  }
  SayWritten(written, options, io);
  return Ok();
}

Status WriteBytesOutput(const OutputTarget& target, const std::vector<uint8_t>& bytes, const OutputOptions& options,
                        CommandIo& io) {
  if (Status refused = RefuseToClobber({target}, options)) return refused;
  // Bytes need a file to go to. A target can carry this kind when its caller allows directories.
  if (target.kind == OutputKind::GameDirectory) return Failure{target.path, "is a directory, not a file"};
  if (target.IsStandardOutput()) return WriteToStandardOutput(bytes, io);
  if (Status failed = CheckReplaceable(target.path)) return failed;
  if (Status failed = WriteBytesTo(target.path, bytes)) return failed;
  SayWritten(FilesOf(target), options, io);
  return Ok();
}

StandardInput StandardInputOf(CommandIo& io) { return StandardInput{io.in}; }

std::string OutputRulesHelp(const std::vector<OutputKind>& kinds, bool standardOutput) {
  const std::vector<OutputKind> shown = InTableOrder(kinds);
  std::string endings;
  // Game directories have no ending to list and get a sentence of their own below. For a command
  // that writes only pages the text becomes "a name ending in .html (any letter case) is that
  // kind".
  for (OutputKind kind : shown)
    if (kind != OutputKind::GameDirectory) endings += (endings.empty() ? "" : ", ") + std::string(WordsOf(kind).ending);
  std::string text = "-o PATH: the kind is told by the name. ";
  if (Has(kinds, OutputKind::GameDirectory))
    text += "A directory that exists or a name ending in / is a game directory (its XYPLAN.DAT, HOMEWRLD.INI "
            "and WORMHOLE.TXT are replaced); ";
  text += "a name ending in " + endings + " (any letter case) is that kind";
  if (standardOutput) {
    text += "; - is standard output";
    if (Has(kinds, OutputKind::JsonMap)) text += " (JSON unless --format says otherwise)";
  }
  text += ". Any other name needs --format " + JoinedFormats(shown, "|", "|") +
          ". What was written is said on standard error unless -q; with -n nothing is written where a file "
          "would be replaced.";
  return Wrapped(text);
}

}  // namespace zv::zvmap

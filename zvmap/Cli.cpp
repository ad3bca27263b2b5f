// The program around the commands: the CLI11 app with --help and --version, every command
// registered on it, and each way a run can end turned into its exit code and one line.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/CommandLine.h"
#include "common/SafeText.h"
#include "zvmap/CommandTree.h"
#include "zvmap/Commands.h"
#include "zvmap/HelpFormat.h"

namespace zv::zvmap {

namespace {

// The commands named on the command line so far: the deepest, and its path ("generate circle").
const CLI::App* DeepestCommand(const CLI::App& app, std::string& path) {
  const CLI::App* at = &app;
  while (true) {
    const auto chosen = at->get_subcommands();
    if (chosen.empty()) return at;
    at = chosen.front();
    path += (path.empty() ? "" : " ") + at->get_name();
  }
}

// CLI11 reports a word that names no command only as a missing command. The word is the
// one after the commands chosen so far; what it should have been is told by the group of
// the commands it could have named ("Commands", "Layouts"). A word near one of them is
// answered with that name alone.
std::optional<std::string> MissingCommand(const CLI::App& deepest, const std::string& path, std::size_t depth, int argc,
                                          const char* const* argv) {
  const auto choices = ChildCommands(deepest);
  if (choices.empty()) return std::nullopt;
  const std::string noun = NounOfChildren(deepest);
  std::vector<std::string> names;
  for (const CLI::App* choice : choices) names.push_back(choice->get_name());
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  const std::string see = " (see zvmap " + (path.empty() ? "" : path + " ") + "--help)";
  const std::string where = (path.empty() ? "usage" : path) + ": ";
  if (static_cast<int>(depth) + 1 >= argc) return where + "a " + noun + " is needed: " + list + see;
  const std::string word = argv[depth + 1];
  if (word.empty() || word[0] == '-') return where + "a " + noun + " is needed: " + list + see;
  if (auto near = DidYouMean(path, noun, word, names)) return *near;
  return where + word + " is not a " + noun + ": " + list + see;
}

// CLI11 lists the arguments it did not expect last first: the first of them, an option if
// there is one, is what the user reads about; an option near one of the command's is
// answered with that option.
std::string ExtrasMessage(const CLI::App& deepest, const std::string& path, const std::string& what) {
  const auto colon = what.find(": ");
  std::istringstream in(colon == std::string::npos ? what : what.substr(colon + 2));
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.insert(words.begin(), w);
  const std::string see = " (see zvmap " + (path.empty() ? "" : path + " ") + "--help)";
  const std::string where = (path.empty() ? "usage" : path) + ": ";
  for (const std::string& w : words) {
    if (w.size() > 1 && w[0] == '-') {
      if (auto near = DidYouMean(path, "option", w, LongOptionNames(deepest))) return *near;
      return where + w + " is not an option here" + see;
    }
  }
  return where + (words.empty() ? what : words.front() + " is one argument too many") + see;
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Whether all that went to standard output was written; a closed or full standard output
// (or a closed pipe) is a failure, said on standard error, not a success with the output lost.
bool OutputWritten(CommandIo& io) {
  io.out.flush();
  if (io.out) return true;
  io.err << "zvmap: standard output: cannot be written, so the output was lost\n";
  return false;
}

}  // namespace

void Conclude(const Status& status) {
  if (status) throw CommandFailed(*status);
}

int RunZvmap(int argc, const char* const* argv, CommandIo& io) {
  CLI::App app{"zvmap makes, converts and draws star maps for the host game: the same maps as zenovar's\n"
               "window, from a script. zvmap COMMAND --help tells more of each command.",
               "zvmap"};
  app.footer("Exit status: 0 done, 1 a failure (a file that cannot be read or written, a run that does\n"
             "not end), 2 a usage error (an unknown option, a value outside its range).");
  std::string version = VersionText("zvmap");
  version.pop_back();  // CLI11 ends the text with its own line end
  UseProgramHelp(app);
  app.set_version_flag("--version", version, "print the version and exit");
  app.require_subcommand(1);
  AddLayoutsCommand(app, io);
  AddGenerateCommand(app, io);
  AddConvertCommand(app, io);
  AddRenderCommand(app, io);
  AddReportCommand(app, io);
  AddSearchCommand(app, io);
  AddPageCommand(app, io);
  AddRebalanceCommand(app, io);
  AddHelpCommand(app, io);
  AddCompletionCommand(app, io);

  try {
    app.parse(argc, argv);
  } catch (const CommandFailed& failed) {
    // A message may quote a file's keys and values: shown escaped, they cannot move the
    // terminal's cursor or forge a line.
    io.err << "zvmap: " << ShownText(failed.what()) << "\n";
    return failed.get_exit_code();
  } catch (const CLI::Success& asked) {
    const int code = app.exit(asked, io.out, io.err);  // --help, --version
    return OutputWritten(io) ? code : ExitFailure;
  } catch (const CLI::ParseError& wrong) {
    std::string path;
    const CLI::App* deepest = DeepestCommand(app, path);
    const std::size_t depth = path.empty() ? 0 : std::count(path.begin(), path.end(), ' ') + 1;
    std::optional<std::string> line;
    if (dynamic_cast<const CLI::RequiredError*>(&wrong) != nullptr) line = MissingCommand(*deepest, path, depth, argc, argv);
    if (dynamic_cast<const CLI::ExtrasError*>(&wrong) != nullptr) {
      // A command whose own command is optional (search, for --merge) sees a wrong name as
      // an extra word.
      const bool nameWanted = static_cast<int>(depth) + 1 < argc && argv[depth + 1][0] != '-';
      if (nameWanted) line = MissingCommand(*deepest, path, depth, argc, argv);
      if (!line) line = ExtrasMessage(*deepest, path, wrong.what());
    }
    if (!line)
      line = (path.empty() ? "usage" : path) + ": " + OneLine(wrong.what()) + " (see zvmap " + (path.empty() ? "" : path + " ") +
             "--help)";
    io.err << "zvmap: " << ShownText(*line) << "\n";
    return ExitUsage;
  }
  return OutputWritten(io) ? 0 : ExitFailure;
}

}  // namespace zv::zvmap

// The program around the commands: the CLI11 app with --help and --version, every command
// registered on it, and each way a run can end turned into its exit code and one line.
#include <string>

#include "common/CommandLine.h"
#include "zvmap/Commands.h"

namespace zv::zvmap {

namespace {

// The commands named on the command line so far, "generate circle", for a usage error.
std::string CommandPath(const CLI::App& app) {
  std::string path;
  const CLI::App* at = &app;
  while (true) {
    const auto chosen = at->get_subcommands();
    if (chosen.empty()) break;
    at = chosen.front();
    path += (path.empty() ? "" : " ") + at->get_name();
  }
  return path.empty() ? "usage" : path;
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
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
  app.set_version_flag("--version", version);
  app.require_subcommand(1);
  AddConvertCommand(app, io);
  AddRenderCommand(app, io);
  AddReportCommand(app, io);
  AddSearchCommand(app, io);

  try {
    app.parse(argc, argv);
  } catch (const CommandFailed& failed) {
    io.err << "zvmap: " << failed.what() << "\n";
    return failed.get_exit_code();
  } catch (const CLI::Success& asked) {
    return app.exit(asked, io.out, io.err);  // --help, --version
  } catch (const CLI::ParseError& wrong) {
    // CLI11 reports an unknown command only as a missing one.
    const bool unknownCommand = app.get_subcommands().empty() && argc > 1 && argv[1][0] != '-';
    const std::string why = unknownCommand ? std::string(argv[1]) + " is not a command" : OneLine(wrong.what());
    io.err << "zvmap: " << CommandPath(app) << ": " << why << " (see zvmap --help)\n";
    return ExitUsage;
  }
  io.out.flush();
  if (!io.out) {
    io.err << "zvmap: standard output: cannot be written\n";
    return ExitFailure;
  }
  return 0;
}

}  // namespace zv::zvmap

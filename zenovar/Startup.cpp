// Start-up of zenovar: banner, argument check, seed, window, first screen and first load,
// then the menu loop until the user quits or closes the window.
#include "zenovar/Startup.h"

#include <cstdlib>
#include <ctime>
#include <system_error>

#include "common/CommandLine.h"
#include "common/GenerationRecipe.h"
#include "common/HostFileReader.h"
#include "zenovar/Menu.h"
#include "zenovar/SidePanel.h"

namespace zv {

// Does not flush; RunZenovar does so on each path that follows.
void ShowBanner(std::ostream& out) {
  out << ProgramName << " " << ProgramVersion << " - star-map maker for the host game\n"
      << "Copyright (c) 2026 the zenovar developers, free software\n";
}

// ok turns true only at the very end, so each early return counts as a failure and carries its
// message.
CommandLineResult CheckCommandLine(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
  CommandLineResult result;
  if (args.empty()) {
    result.message = std::string("Usage: ") + ProgramName + " <directory>";
    return result;
  }
  if (args.size() > 1) {
    result.message = "Too many arguments.";
    return result;
  }

  std::string dir = args[0];
  if (dir.empty() || dir.back() != '/') dir += '/';
  std::filesystem::path path(dir);
  if (path.is_relative()) path = cwd / path;
  // Resolves "." and ".." by text alone, without following symbolic links: "../g1" under
  // /home/games becomes "/home/games/../g1/" and then "/home/g1/".
  std::string absolute = path.lexically_normal().string();
  while (absolute.size() > 1 && absolute.ends_with("//")) absolute.pop_back();
  if (!absolute.ends_with('/')) absolute += '/';
  // Set before the directory is checked, so it is filled in even when ok stays false.
  result.gameDir = absolute;

  // A directory lists at least itself, so any directory that can be searched is found;
  // a regular file or a missing or unreadable directory is not.
  std::error_code ec;
  const bool isDirectory = std::filesystem::is_directory(absolute, ec);
  // The iterator is made only to try opening the directory; a refusal lands in ec instead of being
  // thrown.
  if (isDirectory) std::filesystem::directory_iterator probe(absolute, ec);
  if (!isDirectory || ec) {
    result.message = "Verzeichnis " + absolute + " nicht gefunden";
    return result;
  }
  result.ok = true;
  return result;
}

// app.GameDir must be set before this call. InitMapHeader has to precede LoadHostFiles, which
// works on the same map, or it would reset a header already loaded.
void PrepareSession(App& app) {
  gfx::Platform& platform = app.platform;
  platform.MouseReset();
  app.canvas().ClearScreen();
  DrawSidePanel(app);
  platform.ShowPointer();
  InitMapHeader(app.map.Header);
  app.ShowLines = false;
  app.ShowWormholes = true;
  LoadHostFiles(app.GameDir, app.map);
}

std::string HelpText() {
  return std::string("Usage: ") + ProgramName +
         " <directory>\n"
         "Makes star maps for the host game in a window: loads the map of the game directory,\n"
         "generates and edits maps, and saves the host game's files there.\n"
         "\n"
         "  -h, --help     show this help and end\n"
         "      --version  show the version and end\n"
         "\n"
         "The menu, the keys and the files are described in the manual page zenovar(6).\n";
}

// An unset variable reaches SeedOrClock as nullopt, a set but empty one as an empty text.
std::optional<uint32_t> StartSeed(const char* environmentSeed, std::string& message) {
  const auto text = environmentSeed ? std::optional<std::string_view>(environmentSeed) : std::nullopt;
  // Tests whether there is a seed, not its value, so 0 is accepted.
  if (const auto seed = SeedOrClock(text)) return seed;
  // environmentSeed must not be null here, which holds as long as SeedOrClock returns a seed for
  // nullopt.
  message = std::string("ZENOVAR_SEED=") + environmentSeed + " is not a 32-bit number in decimal or 0x hex";
  return std::nullopt;
}

// Arguments and seed are checked before the window opens, so their errors appear as text on out
// with exit code 1.
int RunZenovar(const std::vector<std::string>& args, std::ostream& out, const WindowOpener& openWindow,
               std::ostream* runLog) {
  if (const StandardOption option = FindStandardOption(args); option != StandardOption::None) {
    out << (option == StandardOption::Help ? HelpText() : VersionText(ProgramName)) << std::flush;
    // The flush above forces the text out first, so that a failed write shows in the stream state
    // tested here.
    return out ? 0 : 1;
  }
  ShowBanner(out);
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  const CommandLineResult commandLine = CheckCommandLine(args, cwd);
  if (!commandLine.ok) {
    out << commandLine.message << "\n\n" << std::flush;
    return 1;
  }
  std::string seedMessage;
  const std::optional<uint32_t> seed = StartSeed(std::getenv("ZENOVAR_SEED"), seedMessage);
  if (!seed) {
    out << seedMessage << "\n\n" << std::flush;
    return 1;
  }
  // Sends the banner out now, since the menu loop may run for a long time before out is written
  // again.
  out << std::flush;

  std::string error;
  // Declared outside the try block so that it outlives platform and app, which work through it,
  // also while an exception unwinds.
  std::unique_ptr<gfx::ScreenBackend> backend =
      openWindow(std::string(ProgramName) + " - " + commandLine.gameDir, error);
  if (!backend) {
    out << "Grphics-Error: " << (error.empty() ? "the screen could not be opened" : error) << "\n" << std::flush;
    return 1;
  }

  try {
    gfx::Platform platform(*backend);
    App app(platform);
    app.GameDir = commandLine.gameDir;
    // RunGenerator reads this seed back for the reproducing line it writes to app.RunLog; with a
    // null RunLog it writes none.
    app.random.SetSeed(*seed);
    app.RunLog = runLog;
    PrepareSession(app);
    // Returns when the user quits. A WindowClosed thrown at any depth below ends up in the handler
    // instead, and both ways give exit code 0; other exceptions pass on to the caller.
    MenuLoop(app);
  } catch (const gfx::WindowClosed&) {
    // Closing the window is quitting: nothing is written, as after Esc.
  }
  return 0;
}

}  // namespace zv

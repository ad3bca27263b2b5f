// nameedit: edits the 500 planet names of PLANET.NM in the current directory.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "ProgramVersion.h"
#include "common/CommandLine.h"
#include "nameedit/EditorScreen.h"
#include "nameedit/NameLoading.h"
#include "platform/console/Console.h"
#include "platform/ncurses/NcursesBackend.h"

namespace {

// Runs the planet name editor from start to end: it answers the standard options, opens the
// terminal, loads the names into one EditorState and hands that to the browser. The Console only
// refers to the terminal backend, so the backend is created first and outlives it. Wrong
// arguments, an unusable terminal or a failed load end with status 1.
constexpr const char* HelpText =
    "Usage: nameedit\n"
    "Edits the 500 planet names of PLANET.NM in the current directory, full screen in a\n"
    "terminal of at least 80 x 25.\n"
    "\n"
    "  -h, --help     show this help and end\n"
    "      --version  show the version and end\n"
    "\n"
    "The keys are described in the manual page nameedit(6).\n";

}  // namespace

int main(int argc, char** argv) {
  // A file size limit must make a save fail, not end the program.
  std::signal(SIGXFSZ, SIG_IGN);
  zv::GuardStandardStreams();
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Handled before the argument check below, which would otherwise refuse --help and --version,
  // and before a terminal is needed.
  if (const auto option = zv::FindStandardOption(args); option != zv::StandardOption::None) {
    return zv::PrintStandardText("nameedit",
                                 option == zv::StandardOption::Help ? HelpText : zv::VersionText("nameedit"));
  }

  std::printf("nameedit %s - edits the planet names of PLANET.NM\n", zv::ProgramVersion);
  std::printf("Copyright (c) 2026 the zenovar developers, free software\n\n");
  std::fflush(stdout);
  if (argc > 1) {
    // No arguments are taken; the file is always PLANET.NM here.
    std::fprintf(stderr, "Usage: nameedit (no arguments; run it in the directory that holds PLANET.NM)\n\n");
    return 1;
  }

  std::string whyNot;
  // A null result comes with its reason in whyNot, and the screen has not been taken over then, so
  // the error prints as ordinary text.
  auto terminal = zv::con::NcursesBackend::Open(whyNot);
  if (!terminal) {
    std::fprintf(stderr, "Error: %s\n\n", whyNot.c_str());
    return 1;
  }
  zv::con::Console console(*terminal);
  zv::nameedit::EditorState state;
  if (!zv::nameedit::LoadNames(state.names, state.dir, zv::NameFileName, console)) {
    terminal->Close();
    return 1;
  }
  zv::nameedit::BrowseNames(state, console);
  terminal->Close();
  return 0;
}

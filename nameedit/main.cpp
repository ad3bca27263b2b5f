// nameedit: edits the 500 planet names of PLANET.NM in the current directory.
#include <csignal>
#include <cstdio>
#include <string>

#include "nameedit/EditorScreen.h"
#include "nameedit/NameTable.h"
#include "platform/console/Console.h"
#include "platform/console/NcursesBackend.h"

int main(int argc, char** argv) {
  (void)argv;
  // A file size limit must make a save fail, not end the program.
  std::signal(SIGXFSZ, SIG_IGN);
  std::printf("nameedit 1.0 - edits the planet names of PLANET.NM\n");
  std::printf("Copyright (c) 2026 the zenovar developers, free software\n\n");
  std::fflush(stdout);
  if (argc > 1) {
    // No arguments are taken; the file is always PLANET.NM here.
    std::printf("Usage: nameedit (no arguments; run it in the directory that holds PLANET.NM)\n\n");
    return 1;
  }

  std::string whyNot;
  auto terminal = zv::con::NcursesBackend::Open(whyNot);
  if (!terminal) {
    std::printf("Error: %s\n\n", whyNot.c_str());
    return 1;
  }
  zv::con::Console console(*terminal);
  zv::nameedit::EditorState state;
  if (!zv::nameedit::LoadNames(state.names, state.dir, zv::nameedit::NameFileName, console)) {
    terminal->Close();
    return 1;
  }
  zv::nameedit::BrowseNames(state, console);
  terminal->Close();
  return 0;
}

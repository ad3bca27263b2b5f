// nameedit: edits the 500 planet names of PLANET.NM in the current directory.
#include <cstdio>
#include <string>

#include "nameedit/EditorScreen.h"
#include "nameedit/NameTable.h"
#include "platform/console/Console.h"
#include "platform/console/NcursesBackend.h"

#ifndef ZV_VERSION
#define ZV_VERSION "1.0"
#endif

int main(int argc, char** argv) {
  (void)argv;
  std::printf("NAMEEDIT %s - planet name editor for PLANET.NM\n", ZV_VERSION);
  std::printf("Copyright (c) 2026 the zenovar developers. Free software, no warranty.\n\n");
  std::fflush(stdout);
  if (argc > 1) {
    // No arguments are taken; the file is always PLANET.NM here.
    std::fputs("Usage: nameedit   (in the directory that holds PLANET.NM)\n\n", stderr);
    return 1;
  }

  std::string whyNot;
  auto terminal = zv::con::NcursesBackend::Open(whyNot);
  if (!terminal) {
    std::fprintf(stderr, "Error: %s\n\n", whyNot.c_str());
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

// The list screen of nameedit: forty names in two columns with the help panel, moving
// through the 500 names, editing one, and the commands of the help panel.
#pragma once

#include <filesystem>

#include "common/PlanetNames.h"
#include "platform/console/Console.h"

namespace zv::nameedit {

// Everything nameedit works on; created once by main.
struct EditorState {
  NameTable names{};
  int cur = 1;  // the current planet, 1..500
  int top = 1;  // the first planet shown, odd, 1..461
  std::filesystem::path dir = ".";  // where PLANET.NM is saved
};

// The list and its key loop, until q.
void BrowseNames(EditorState& state, con::Console& console);

}  // namespace zv::nameedit

// The menu loop: waits for a click on the panel or F2, F3, F4, Esc, runs the chosen action to its
// end, redraws the map and waits again until the user quits.
#pragma once

#include "zenovar/App.h"

namespace zv {

// What the menu can be asked to do, by the number the menu has always given it: a tab's
// offset (Layout 0, Map 10, Special 20) plus the button row, 31 and 32 for the check boxes.
enum class MenuAction : int {
  None = 0,
  OldStyle = 1, Circle, CircleOfGalaxies, CentralGalaxy, DifferentGalaxies, SpiralGalaxy,
  RingGalaxy, StandardMap,
  LoadHostFiles = 11, SaveHostFiles, LoadMapFile, SaveMapFile, Quit,
  HomeworldsManual = 21, WormholesManual,
  ToggleLines = 31, ToggleWormholes,
  TerritoryView = 41,  // F4, a key of its own
};

void MenuLoop(App& app);
// One look at the pointer, the left button and the keys, as the loop takes it while it waits:
// sets the pointer shape, switches the tab on a header click, and returns the chosen action
// or None. F2, F3, F4 and Esc override a click of the same look.
MenuAction MenuPass(App& app);
// Runs an action; Quit does nothing here.
void RunMenuAction(App& app, MenuAction action);

}  // namespace zv

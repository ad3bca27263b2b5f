// The menu loop: waits for a click on the panel or F2, F3, Esc, runs the chosen action to its
// end, redraws the map and waits again until the user quits.
#pragma once

#include "zenovar/App.h"

namespace zv {

void MenuLoop(App& app);
// One look at the pointer, the left button and the keys, as the loop takes it while it waits:
// sets the pointer shape, switches the tab on a header click, and returns the chosen action
// code or 0. F2, F3, F4 and Esc override a click of the same look.
int MenuPass(App& app);
// Runs the action of a menu code (1-8, 11-15, 21, 22, 31, 32, 41 for F4's territory view);
// 15 does nothing here.
void RunMenuAction(App& app, int code);

}  // namespace zv

// The side panel: check boxes, race names, the three menu tabs and their buttons; and the
// menu strings and pointer shapes of the main screen.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/Platform.h"
#include "zenovar/App.h"

namespace zv {

// The 37 menu strings, numbered from 0; trailing spaces belong to them.
const std::vector<std::string>& MenuStrings();

extern const gfx::PointerShapeRec CrosshairShape;
extern const gfx::PointerShapeRec ArrowShape;

// Rows of the buttons on a tab: 5 on "Map", 8 on "Layout", 2 on "Special".
int MenuRowCount(int tab);

void DrawSidePanel(App& app);
void DrawMenu(App& app, int tab);

}  // namespace zv

// The side panel: check boxes, race names, the three menu tabs and their buttons; and the
// menu strings and pointer shapes of the main screen.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Platform.h"
#include "zenovar/App.h"

namespace zv {

// All 37 menu strings in the order the menu lists them (the named tables of MenuText.h one
// after another); trailing spaces belong to them.
const std::vector<std::string>& MenuStrings();

inline constexpr const gfx::PointerShapeRec& CrosshairShape = gfx::CrosshairPointerShape;
inline constexpr const gfx::PointerShapeRec& ArrowShape = gfx::ArrowPointerShape;

// The tab a header click brings to the front: the upper header goes back one, the lower
// header on one, both round the three.
Tab PreviousTab(Tab tab);
Tab NextTab(Tab tab);

// The buttons of a tab: 5 on "Map", 8 on "Layout", 2 on "Special".
std::span<const std::string_view> TabButtons(Tab tab);
int MenuRowCount(Tab tab);

void DrawSidePanel(App& app);
void DrawMenu(App& app, Tab tab);

}  // namespace zv

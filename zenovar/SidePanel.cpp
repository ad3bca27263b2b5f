// The side panel of the main screen: the two display check boxes, the race names, the three
// menu tabs with their buttons, and the strings and pointer shapes that go with them.
#include "zenovar/SidePanel.h"

#include <array>
#include <utility>

#include "zenovar/MenuText.h"
#include "mapview/ScreenGeometry.h"

namespace zv {

// The list is built on the first call and kept for the program's life, so the returned reference
// stays valid. The order of the add calls fixes each string's index: the 5 + 8 + 2 button texts
// come first, so the race names start at index 15.
const std::vector<std::string>& MenuStrings() {
  static const std::vector<std::string> strings = [] {
    std::vector<std::string> all;
    auto add = [&all](const auto& table) { all.insert(all.end(), table.begin(), table.end()); };
    add(MapTabButtons);
    add(LayoutTabButtons);
    add(SpecialTabButtons);
    add(RaceNames);
    add(HomeworldArrangements);
    add(WormholeStabilityPresets);
    add(WormholeMassPresets);
    return all;
  }();
  return strings;
}

namespace {

// Looked up by the numeric value of Tab, so the order here has to follow the enumerators.
constexpr std::array<const char*, TabCount> TabNames = {"Map", "Layout", "Special"};

// steps must not be negative, because % keeps the sign of a negative sum and the result would be
// no valid Tab.
Tab TabAfter(Tab tab, int steps) {
  return static_cast<Tab>((static_cast<int>(tab) + steps) % TabCount);
}

// Draws just the left and top edges, from the bottom left corner up and then right; DrawMenu adds
// the right and bottom edges for the front tab alone.
void DrawTabShape(gfx::Canvas& canvas, const screen::TabShape& shape) {
  canvas.MoveTo(shape.Left, shape.Bottom);
  canvas.LineTo(shape.Left, shape.Top);
  canvas.LineTo(screen::PanelRight, shape.Top);
}

void FillRect(gfx::Canvas& canvas, const screen::Rect& r) { canvas.Bar(r.Left, r.Top, r.Right, r.Bottom); }

void Polyline(gfx::Canvas& canvas, int x1, int y1, int x2, int y2, int x3, int y3) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
  canvas.LineTo(x3, y3);
}

}  // namespace

// One step back is taken as TabCount - 1 steps forward: with three tabs, value 0 gives (0 + 2) % 3
// = 2.
Tab PreviousTab(Tab tab) { return TabAfter(tab, TabCount - 1); }
Tab NextTab(Tab tab) { return TabAfter(tab, 1); }

std::span<const std::string_view> TabButtons(Tab tab) {
  switch (tab) {
    case Tab::Map: return MapTabButtons;
    case Tab::Layout: return LayoutTabButtons;
    case Tab::Special: return SpecialTabButtons;
  }
  // Reached by a value outside the enumerators; the empty span makes MenuRowCount return 0.
  return {};
}

int MenuRowCount(Tab tab) { return static_cast<int>(TabButtons(tab).size()); }

void DrawSidePanel(App& app) {
  gfx::Canvas& canvas = app.canvas();
  app.platform.HidePointer();
  // The canvas keeps its drawing state between calls, so everything used below is set here instead
  // of relying on what was drawn last.
  canvas.SetWriteMode(gfx::WriteMode::Copy);
  canvas.SetTextAlign(gfx::TextAlign::Left);
  canvas.SetFillColor(gfx::Blue);
  canvas.SetLineStyle(gfx::LineStyle::Solid, 1);
  // Draws both boxes empty: app.ShowLines and app.ShowWormholes are not read here. FillRect uses
  // the blue set above.
  for (const auto& [box, label] :
       {std::pair{screen::ShowLinesBox, "show lines"}, std::pair{screen::WormholesBox, "wormholes"}}) {
    canvas.SetColor(gfx::LightGrey);
    canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
    FillRect(canvas, screen::CheckBoxInside(box));
    canvas.OutTextXY(screen::CheckBoxLabelX(box), screen::CheckBoxLabelY(box), label);
  }
  for (int r = 1; r <= RaceCount; ++r) {
    // Race r has colour r + 2, so race 1 gets 3. The table of the territory view identifies races
    // by the same colours, so both places must change together.
    canvas.SetColor(static_cast<uint8_t>(r + 2));
    canvas.OutTextXY(screen::PanelLeft, screen::RaceNameY(r), RaceNames[static_cast<std::size_t>(r - 1)]);
  }
  DrawMenu(app, app.CurrentTab);
  app.platform.ShowPointer();
}

// Can be called without DrawSidePanel, so it sets its own canvas state. It draws the tab it is
// given and leaves app.CurrentTab alone.
void DrawMenu(App& app, Tab tab) {
  gfx::Canvas& canvas = app.canvas();
  app.platform.HidePointer();
  canvas.SetWriteMode(gfx::WriteMode::Copy);
  canvas.SetLineStyle(gfx::LineStyle::Solid, 1);

  // Three tab shapes lit from the upper left.
  canvas.SetColor(gfx::LightGrey);
  for (const screen::TabShape& shape : {screen::BackTab, screen::MiddleTab, screen::FrontTab})
    DrawTabShape(canvas, shape);
  canvas.SetColor(gfx::DarkGrey);
  Polyline(canvas, screen::PanelRight, screen::FrontTab.Top, screen::PanelRight, screen::FrontTab.Bottom,
           screen::FrontTab.Left, screen::FrontTab.Bottom);

  canvas.SetFillColor(gfx::Black);
  // Filling comes before the headers and buttons, since it would paint over them afterwards.
  for (const screen::TabShape& shape : {screen::BackTab, screen::MiddleTab, screen::FrontTab})
    FillRect(canvas, shape.Fill());

  canvas.SetTextAlign(gfx::TextAlign::Left);
  const auto header = [&](const screen::TabShape& shape, uint8_t colour, Tab shown) {
    canvas.SetColor(colour);
    canvas.OutTextXY(shape.TextX(), shape.TextY(), TabNames[static_cast<std::size_t>(shown)]);
  };
  // With "Map" in front, the back header reads "Special" and the middle one "Layout", matching
  // what PreviousTab and NextTab bring forward on a click.
  header(screen::BackTab, gfx::DarkGrey, PreviousTab(tab));
  header(screen::MiddleTab, gfx::LightGrey, NextTab(tab));
  header(screen::FrontTab, gfx::White, tab);

  const std::span<const std::string_view> buttons = TabButtons(tab);
  const int rows = static_cast<int>(buttons.size());
  canvas.SetFillColor(gfx::Blue);
  for (int k = 1; k <= rows; ++k) {
    const int top = screen::ButtonTop(k);
    const int bottom = top + screen::ButtonHeight;
    canvas.SetColor(gfx::LightGrey);
    // Light left and top edges with dark right and bottom ones make the button look raised.
    Polyline(canvas, screen::ButtonLeft, bottom, screen::ButtonLeft, top, screen::ButtonRight, top);
    canvas.SetColor(gfx::DarkGrey);
    Polyline(canvas, screen::ButtonRight, top, screen::ButtonRight, bottom, screen::ButtonLeft, bottom);
    // Inset by one pixel on each side so that the fill leaves the edges standing.
    canvas.Bar(screen::ButtonLeft + 1, top + 1, screen::ButtonRight - 1, bottom - 1);
  }
  canvas.SetColor(gfx::White);
  canvas.SetTextAlign(gfx::TextAlign::Centre);
  // A second pass, so that the text colour and alignment are set once for all labels; k counts
  // from 1 for ButtonTop, while the span counts from 0.
  for (int k = 1; k <= rows; ++k) {
    canvas.OutTextXY(screen::ButtonTextX, screen::ButtonTop(k) + 6, buttons[static_cast<std::size_t>(k - 1)]);
  }
  canvas.SetTextAlign(gfx::TextAlign::Left);
  app.platform.ShowPointer();
}

}  // namespace zv

// The side panel of the main screen: the two display check boxes, the race names, the three
// menu tabs with their buttons, and the strings and pointer shapes that go with them.
#include "zenovar/SidePanel.h"

#include <array>
#include <utility>

#include "common/RaceNames.h"

namespace zv {

const std::vector<std::string>& MenuStrings() {
  static const std::vector<std::string> strings = {
      "LOAD -  F3", "SAVE -  F2", "Load .ZVR", "Save .ZVR", "QUIT - ESC",
      "Old Style", "Circle", "Circle of Galaxies", "with Centralgalaxy", "Different Galaxies",
      "Spiral Galaxy", "Ring Galaxy", "Zyr's Echo Cluster",
      "Homeworlds manual", "Wormholes manual",
      std::string(RaceNames[1]), std::string(RaceNames[2]), std::string(RaceNames[3]),
      std::string(RaceNames[4]), std::string(RaceNames[5]), std::string(RaceNames[6]),
      std::string(RaceNames[7]), std::string(RaceNames[8]), std::string(RaceNames[9]),
      std::string(RaceNames[10]), std::string(RaceNames[11]),
      "in a circle", "random     ", "symmetrical",
      "stable  ", "unstable", "random  ", "manual  ",
      "1000    ", "3000    ", "random  ", "manual  ",
  };
  return strings;
}

// A white cross with 6-pixel arms and a 3x3 gap round the hot spot.
const gfx::PointerShapeRec CrosshairShape = {
    {0xFEFF, 0xFEFF, 0xFEFF, 0xFEFF, 0xFEFF, 0xFEFF, 0xFFFF, 0x0381,
     0xFFFF, 0xFEFF, 0xFEFF, 0xFEFF, 0xFEFF, 0xFEFF, 0xFEFF, 0xFFFF},
    {0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0000, 0xFC7E,
     0x0000, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0000},
    7, 7};

// A white arrow with a black outline, pointing up and left.
const gfx::PointerShapeRec ArrowShape = {
    {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
     0x003F, 0x001F, 0x00FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F},
    {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
     0x7F80, 0x7FC0, 0x7C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0180},
    1, 1};

namespace {

constexpr std::array<const char*, 3> TabNames = {"Map", "Layout", "Special"};

struct TabRows {
  int first;  // index into MenuStrings
  int count;
};
constexpr std::array<TabRows, 3> Rows = {{{0, 5}, {5, 8}, {13, 2}}};

void Polyline(gfx::Canvas& canvas, int x1, int y1, int x2, int y2, int x3, int y3) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
  canvas.LineTo(x3, y3);
}

}  // namespace

int MenuRowCount(int tab) { return Rows[static_cast<std::size_t>(tab % 3)].count; }

void DrawSidePanel(App& app) {
  gfx::Canvas& canvas = app.canvas();
  app.platform.HidePointer();
  canvas.SetWriteMode(gfx::WriteMode::Copy);
  canvas.SetTextAlign(gfx::TextAlign::Left);
  canvas.SetFillColor(gfx::Blue);
  canvas.SetLineStyle(gfx::LineStyle::Solid, 1);
  for (const auto& [y, label] : {std::pair{152, "show lines"}, std::pair{165, "wormholes"}}) {
    canvas.SetColor(gfx::LightGrey);
    canvas.Rectangle(484, y, 494, y + 10);
    canvas.Bar(485, y + 1, 493, y + 9);
    canvas.OutTextXY(498, y + 2, label);
  }
  for (int r = 1; r <= RaceCount; ++r) {
    canvas.SetColor(static_cast<uint8_t>(r + 2));
    canvas.OutTextXY(484, 32 + 10 * r, MenuStrings()[static_cast<std::size_t>(14 + r)]);
  }
  DrawMenu(app, app.CurrentTab);
  app.platform.ShowPointer();
}

void DrawMenu(App& app, int tab) {
  gfx::Canvas& canvas = app.canvas();
  tab = ((tab % 3) + 3) % 3;
  app.platform.HidePointer();
  canvas.SetWriteMode(gfx::WriteMode::Copy);
  canvas.SetLineStyle(gfx::LineStyle::Solid, 1);

  // Three tab shapes lit from the upper left.
  canvas.SetColor(gfx::LightGrey);
  Polyline(canvas, 503, 228, 503, 206, 639, 206);
  Polyline(canvas, 493, 251, 493, 229, 639, 229);
  Polyline(canvas, 483, 479, 483, 252, 639, 252);
  canvas.SetColor(gfx::DarkGrey);
  Polyline(canvas, 639, 252, 639, 479, 483, 479);

  canvas.SetFillColor(gfx::Black);
  canvas.Bar(504, 207, 639, 227);
  canvas.Bar(494, 230, 639, 250);
  canvas.Bar(484, 253, 638, 478);

  canvas.SetTextAlign(gfx::TextAlign::Left);
  canvas.SetColor(gfx::DarkGrey);
  canvas.OutTextXY(508, 212, TabNames[static_cast<std::size_t>((tab + 2) % 3)]);
  canvas.SetColor(gfx::LightGrey);
  canvas.OutTextXY(498, 235, TabNames[static_cast<std::size_t>((tab + 1) % 3)]);
  canvas.SetColor(gfx::White);
  canvas.OutTextXY(488, 258, TabNames[static_cast<std::size_t>(tab)]);

  const TabRows rows = Rows[static_cast<std::size_t>(tab)];
  canvas.SetFillColor(gfx::Blue);
  for (int k = 1; k <= rows.count; ++k) {
    const int y = 250 + 23 * k;
    canvas.SetColor(gfx::LightGrey);
    Polyline(canvas, 485, y + 20, 485, y, 637, y);
    canvas.SetColor(gfx::DarkGrey);
    Polyline(canvas, 637, y, 637, y + 20, 485, y + 20);
    canvas.Bar(486, y + 1, 636, y + 19);
  }
  canvas.SetColor(gfx::White);
  canvas.SetTextAlign(gfx::TextAlign::Centre);
  for (int k = 1; k <= rows.count; ++k) {
    canvas.OutTextXY(560, 250 + 23 * k + 6, MenuStrings()[static_cast<std::size_t>(rows.first + k - 1)]);
  }
  canvas.SetTextAlign(gfx::TextAlign::Left);
  app.platform.ShowPointer();
}

}  // namespace zv

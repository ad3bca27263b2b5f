// The territory view of F4: saves the map area, draws the territory picture and the table in
// the corner that hides the fewest planets, waits for any key or click and restores the area.
#include "zenovar/TerritoryView.h"

#include <algorithm>
#include <array>
#include <string>

#include "analysis/FairnessReport.h"
#include "analysis/Measures.h"
#include "mapview/MapView.h"
#include "mapview/ScreenGeometry.h"
#include "mapview/TerritoryPicture.h"

namespace zv {

namespace {

constexpr int LineHeight = 10;  // as the race names of the side panel
// Races by number in their colours (the side panel names them), so that the five measures of
// the default score fit the map area.
constexpr std::size_t FirstChars = 7;  // "balance"
constexpr int Margin = 4;
constexpr std::size_t MaxFindingLines = 2;
constexpr std::size_t MaxLineChars = (480 - 2 * Margin) / 8;  // what the map area holds

std::string PadLeft(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The first column holds no value, so the first measure needs no gap before it.
std::string Column(const std::string& text, const fair::MeasureId& id, bool first) {
  return (first ? "" : " ") + PadLeft(text, std::max<std::size_t>(id.Name().size(), 5));
}

struct Table {
  std::vector<std::string> lines;  // line 0 the heading, 1..11 the races, the balances, the score
  int findingLines = 0;             // the last lines, in light red
  int Width() const {
    std::size_t chars = 0;
    for (const std::string& l : lines) chars = std::max(chars, l.size());
    return 8 * static_cast<int>(chars) + 2 * Margin;
  }
  int Height() const { return LineHeight * static_cast<int>(lines.size()) + 2 * Margin - 2; }
};

Table MakeTable(const fair::MapMeasures& m, const std::vector<fair::MeasureId>& by) {
  Table table;
  std::string head = "race";
  head.resize(FirstChars, ' ');
  for (std::size_t c = 0; c < by.size(); ++c) head += Column(by[c].Name(), by[c], c == 0);
  table.lines.push_back(head);
  for (int r = 1; r <= RaceCount; ++r) {
    std::string line = PadLeft(std::to_string(r), 2);
    line.resize(FirstChars, ' ');
    for (std::size_t c = 0; c < by.size(); ++c) line += Column(fair::CellText(*m.Column(by[c]), r), by[c], c == 0);
    table.lines.push_back(line);
  }
  std::string balance = "balance";
  balance.resize(FirstChars, ' ');
  for (std::size_t c = 0; c < by.size(); ++c) {
    const auto s = fair::Summarize(*m.Column(by[c]));
    balance += Column(s ? fair::BalanceText(s->balance) : "-", by[c], c == 0);
  }
  table.lines.push_back(balance);
  table.lines.push_back("score " + fair::ScoreText(fair::ScoreOf(m, by)) + ", the lowest balance");
  for (std::size_t i = 0; i < m.findings.size() && i < MaxFindingLines; ++i) {
    std::string text = m.findings[i].ShortText();
    if (i + 1 == MaxFindingLines && m.findings.size() > MaxFindingLines)
      text = std::to_string(m.findings.size() - i) + " more findings";
    if (text.size() > MaxLineChars) text = text.substr(0, MaxLineChars - 3) + "...";
    table.lines.push_back(text);
    ++table.findingLines;
  }
  return table;
}

// The corner of the map area where the table hides the fewest planets; the upper left wins
// a tie.
std::pair<int, int> TableCorner(const MapData& map, int width, int height) {
  const MapTransform t(map.Header.MapSize);
  const int right = screen::MapRight + 1 - width, bottom = screen::MapBottom + 1 - height;
  const std::array<std::pair<int, int>, 4> corners = {{{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}};
  std::pair<int, int> best = corners[0];
  int fewest = MaxPlanets + 1;
  for (const auto& [cx, cy] : corners) {
    int hidden = 0;
    for (int n = 1; n <= PlanetsInUse(map); ++n) {
      const int32_t x = t.ScreenX(map.Planets[n].X), y = t.ScreenY(map.Planets[n].Y);
      hidden += x >= cx && x < cx + width && y >= cy && y < cy + height ? 1 : 0;
    }
    if (hidden < fewest) {
      fewest = hidden;
      best = {cx, cy};
    }
  }
  return best;
}

void DrawTable(gfx::Canvas& canvas, const MapData& map, const Table& table) {
  const int width = table.Width(), height = table.Height();
  const auto [x, y] = TableCorner(map, width, height);
  canvas.SetFillColor(gfx::Black);
  canvas.Bar(x, y, x + width - 1, y + height - 1);
  canvas.SetLineStyle(gfx::LineStyle::Solid, 1);
  canvas.SetColor(gfx::LightGrey);
  canvas.Rectangle(x, y, x + width - 1, y + height - 1);
  canvas.SetTextAlign(gfx::TextAlign::Left);
  const int firstFinding = static_cast<int>(table.lines.size()) - table.findingLines;
  for (int i = 0; i < static_cast<int>(table.lines.size()); ++i) {
    const bool raceLine = i >= 1 && i <= RaceCount;
    canvas.SetColor(raceLine ? static_cast<uint8_t>(i + 2) : i >= firstFinding ? uint8_t{gfx::LightRed} : uint8_t{gfx::White});
    canvas.OutTextXY(x + Margin, y + Margin + LineHeight * i, table.lines[static_cast<std::size_t>(i)]);
  }
}

// Blocks until a key (read whole, an extended key with its scan code) or a press of either
// button.
void WaitForKeyOrClick(gfx::Platform& platform) {
  for (;;) {
    if (platform.KeyPressed()) {
      if (platform.ReadKey() == 0) platform.ReadKey();
      return;
    }
    const bool left = platform.LeftPresses() > 0;
    const bool right = platform.RightPresses() > 0;
    if (left || right) return;
    platform.WaitForInput();
  }
}

}  // namespace

void ShowTerritoryView(App& app) {
  gfx::Canvas& canvas = app.canvas();
  gfx::Platform& platform = app.platform;
  platform.HidePointer();
  const gfx::SavedRect saved = canvas.SaveRect(screen::MapFrame.Left, screen::MapFrame.Top, screen::MapFrame.Right, screen::MapFrame.Bottom);
  canvas.SetWriteMode(gfx::WriteMode::Copy);
  DrawTerritory(canvas, app.map);
  const std::vector<fair::MeasureId> by = fair::DefaultScore();
  DrawTable(canvas, app.map, MakeTable(fair::MeasureMap(app.map, by, fair::MeasureSettings{}), by));
  platform.ShowPointer();

  WaitForKeyOrClick(platform);

  platform.HidePointer();
  canvas.RestoreRect(saved);
  platform.ShowPointer();
}

}  // namespace zv

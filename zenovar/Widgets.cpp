// The prompt-strip widgets: a parameter dialog of one field at a time, a progress bar and a
// two-line message, all drawn in the strip (484, 180) to (639, 200) and answered by keys.
#include "zenovar/Widgets.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/TextUtil.h"

namespace zv {

namespace {

constexpr int StripLeft = 484;
constexpr int StripTop = 180;
constexpr int StripRight = 639;
constexpr int StripBottom = 200;
constexpr int LabelY = 180;
constexpr int FieldY = 190;

// Scan codes of the extended keys the fields act on.
constexpr uint8_t KeyHome = 0x47;
constexpr uint8_t KeyLeft = 0x4B;
constexpr uint8_t KeyRight = 0x4D;
constexpr uint8_t KeyEnd = 0x4F;
constexpr uint8_t KeyDelete = 0x53;
constexpr uint8_t KeyBackspace = 8;
constexpr uint8_t KeyEnter = 13;
constexpr uint8_t KeyEsc = 27;

void ClearStrip(gfx::Canvas& canvas) {
  canvas.SetFillColor(gfx::Black);
  canvas.Bar(StripLeft, StripTop, StripRight, StripBottom);
}

void WriteAt(gfx::Canvas& canvas, int x, int y, uint8_t colour, const std::string& text) {
  canvas.SetTextAlign(gfx::TextAlign::Left);
  canvas.SetColor(colour);
  canvas.OutTextXY(x, y, text);
}

// A key as the fields see it: a character, or an extended key by its scan code.
struct Key {
  bool extended = false;
  uint8_t code = 0;
};

Key ReadFieldKey(gfx::Platform& platform) {
  const uint8_t first = platform.ReadKey();
  if (first != 0) return {false, first};
  return {true, platform.ReadKey()};
}

// Edits text in a field of width characters at (fx, fy) until Enter; insert mode only.
std::string EditField(App& app, int fx, int fy, int width, const std::string& initial,
                      const std::function<bool(uint8_t)>& accepts) {
  gfx::Canvas& canvas = app.canvas();
  std::string text = initial;
  std::size_t pos = text.size();  // 0-based insertion point, 0..size
  for (;;) {
    canvas.SetFillColor(gfx::Black);
    canvas.Bar(fx, fy, fx + 8 * width, fy + 8);
    const int freePlaces = std::max(0, width - static_cast<int>(text.size()));
    WriteAt(canvas, fx, fy, gfx::White, text + std::string(freePlaces, '.'));

    const int cursorX = fx + 8 * static_cast<int>(pos);
    canvas.SetLineStyle(gfx::LineStyle::Solid, 1);
    canvas.SetColor(gfx::White);
    canvas.Line(cursorX, fy + 9, cursorX + 8, fy + 9);
    const Key key = ReadFieldKey(app.platform);
    canvas.SetColor(gfx::Black);
    canvas.Line(cursorX, fy + 9, cursorX + 8, fy + 9);

    if (key.extended) {
      switch (key.code) {
        case KeyLeft: if (pos > 0) --pos; break;
        case KeyRight: if (pos < text.size()) ++pos; break;
        case KeyHome: pos = 0; break;
        case KeyEnd: pos = text.size(); break;
        case KeyDelete: if (pos < text.size()) text.erase(pos, 1); break;
        default: break;
      }
      continue;
    }
    switch (key.code) {
      case KeyEnter:
        return text;
      case KeyBackspace:
        if (pos > 0) text.erase(--pos, 1);
        break;
      case KeyEsc:
        // Esc empties the field but does not cancel it.
        text.clear();
        pos = 0;
        break;
      default:
        if (accepts(key.code) && static_cast<int>(text.size()) < width) {
          text.insert(pos, 1, static_cast<char>(key.code));
          ++pos;
        }
        break;
    }
  }
}

}  // namespace

void OpenDialog(App& app, const std::string& title) {
  app.platform.HidePointer();
  WriteAt(app.canvas(), StripLeft, LabelY, gfx::White, title);
  app.canvas().MoveTo(StripLeft, FieldY);
}

void DialogLabel(App& app, const std::string& text) {
  gfx::Canvas& canvas = app.canvas();
  ClearStrip(canvas);
  WriteAt(canvas, StripLeft, LabelY, gfx::White, text);
  canvas.MoveTo(StripLeft, FieldY);
}

void DialogNumber(App& app, uint16_t& value, int32_t min, int32_t max, int32_t initial) {
  constexpr int Width = 5;
  gfx::Canvas& canvas = app.canvas();
  // Built piece by piece: GCC 12 warns falsely (-Wrestrict) on the chained operator+ at -O3.
  std::string range = "[";
  range += std::to_string(min);
  range += '-';
  range += std::to_string(max);
  range += "] ";
  WriteAt(canvas, canvas.CurrentX(), canvas.CurrentY(), gfx::White, range);
  const int fx = canvas.CurrentX() + canvas.TextWidth(range);
  const int fy = canvas.CurrentY();

  const std::string typed = EditField(app, fx, fy, Width, std::to_string(initial),
                                      [](uint8_t c) { return c >= '0' && c <= '9'; });
  value = static_cast<uint16_t>(MinLong(MaxLong(TextToNumber(typed), min), max));

  canvas.SetFillColor(gfx::Black);
  canvas.Bar(fx, fy, fx + 8 * Width, fy + 8);
  WriteAt(canvas, fx, fy, gfx::White, std::to_string(value));
  canvas.MoveTo(fx, fy);
}

void DialogText(App& app, std::string& text, int maxLength, const std::string& initial) {
  gfx::Canvas& canvas = app.canvas();
  const int width = std::clamp(maxLength, 1, 255);
  const int fx = canvas.CurrentX();
  const int fy = canvas.CurrentY();
  // Every byte that is not an editing key is taken, control characters included.
  text = EditField(app, fx, fy, width, initial.substr(0, static_cast<std::size_t>(width)),
                   [](uint8_t) { return true; });
  canvas.SetFillColor(gfx::Black);
  canvas.Bar(fx, fy, fx + 8 * width, fy + 8);
  canvas.MoveTo(fx, fy);
}

void DialogChoice(App& app, uint16_t& choice, const std::vector<std::string>& options) {
  gfx::Canvas& canvas = app.canvas();
  const int count = static_cast<int>(options.size());
  int current = 1;
  for (;;) {
    canvas.SetFillColor(gfx::Black);
    canvas.Bar(StripLeft, FieldY, StripRight, StripBottom);
    const std::string option = current <= count ? options[static_cast<std::size_t>(current - 1)] : "";
    WriteAt(canvas, StripLeft, FieldY, gfx::White, " \x11  " + option + "  \x10");
    const Key key = ReadFieldKey(app.platform);
    if (!key.extended && key.code == KeyEnter) break;
    if (!key.extended || count == 0) continue;
    if (key.code == KeyLeft) current = current <= 1 ? count : current - 1;
    if (key.code == KeyRight) current = current >= count ? 1 : current + 1;
  }
  choice = static_cast<uint16_t>(current);
  ClearStrip(canvas);
}

void CloseDialog(App& app) {
  ClearStrip(app.canvas());
  app.platform.ShowPointer();
}

void OpenProgress(App& app, const std::string& title) {
  gfx::Canvas& canvas = app.canvas();
  app.platform.HidePointer();
  WriteAt(canvas, StripLeft, LabelY, gfx::White, title);
  canvas.SetLineStyle(gfx::LineStyle::Solid, 1);
  canvas.SetColor(gfx::White);
  canvas.Rectangle(StripLeft, FieldY, StripRight, StripBottom);
  app.ProgressBar.End = -1;
  app.platform.Delay(250);
}

void StepProgress(App& app, int32_t current, int32_t total) {
  // A total of 0 or less means there is nothing left to do: the bar is full. A current
  // outside 0..total is clamped, so the bar never leaves its frame.
  double fraction = 1.0;
  if (total > 0) fraction = static_cast<double>(std::clamp(current, 0, total)) / total;
  const int x = 485 + static_cast<int>(std::lround(fraction * 153.0));
  gfx::Canvas& canvas = app.canvas();
  // Blue up to x - 1 and black from x on: a long pass moves the end through only about 150
  // places, so most steps change nothing.
  auto& drawn = app.ProgressBar;
  if (drawn.End < 0 || drawn.Revision != canvas.Revision()) {
    canvas.SetFillColor(gfx::Blue);
    canvas.Bar(485, 191, x, 199);
    canvas.SetFillColor(gfx::Black);
    canvas.Bar(x, 191, 638, 199);
  } else if (x > drawn.End) {
    canvas.SetFillColor(gfx::Blue);
    canvas.Bar(drawn.End, 191, x - 1, 199);
  } else if (x < drawn.End) {
    canvas.SetFillColor(gfx::Black);
    canvas.Bar(x, 191, drawn.End - 1, 199);
  }
  canvas.SetFillColor(gfx::Black);
  drawn.End = x;
  drawn.Revision = canvas.Revision();
}

void CloseProgress(App& app) {
  ClearStrip(app.canvas());
  app.platform.ShowPointer();
}

void ShowMessage(App& app, const std::string& line1, const std::string& line2) {
  gfx::Canvas& canvas = app.canvas();
  app.platform.HidePointer();
  const gfx::SavedRect saved = canvas.SaveRect(StripLeft, StripTop, StripRight, StripBottom);
  ClearStrip(canvas);
  WriteAt(canvas, StripLeft, LabelY, gfx::LightRed, line1);
  WriteAt(canvas, StripLeft, FieldY, gfx::LightRed, line2);
  ReadFieldKey(app.platform);  // an extended key is one press
  canvas.RestoreRect(saved);
  app.platform.ShowPointer();
}

}  // namespace zv

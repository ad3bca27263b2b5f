// The prompt-strip widgets: a parameter dialog of one field at a time, a progress bar and a
// two-line message, all drawn in the strip (484, 180) to (639, 200) and answered by keys.
#include "zenovar/Widgets.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/TextUtil.h"
#include "platform/keys/DosKeys.h"
#include "mapview/ScreenGeometry.h"

namespace zv {

namespace {

constexpr int StripLeft = screen::PromptStrip.Left;
constexpr int StripTop = screen::PromptStrip.Top;
constexpr int StripRight = screen::PromptStrip.Right;
constexpr int StripBottom = screen::PromptStrip.Bottom;
constexpr int LabelY = screen::PromptLabelY;
constexpr int FieldY = screen::PromptFieldY;

using namespace dos;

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
  if (first != KeyExtended) return {false, first};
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
        case ScanLeft: if (pos > 0) --pos; break;
        case ScanRight: if (pos < text.size()) ++pos; break;
        case ScanHome: pos = 0; break;
        case ScanEnd: pos = text.size(); break;
        case ScanDel: if (pos < text.size()) text.erase(pos, 1); break;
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
    if (key.code == ScanLeft) current = current <= 1 ? count : current - 1;
    if (key.code == ScanRight) current = current >= count ? 1 : current + 1;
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
  const screen::Rect& frame = screen::ProgressFrame;
  canvas.Rectangle(frame.Left, frame.Top, frame.Right, frame.Bottom);
  app.ProgressDrawn.End = -1;
  app.platform.Delay(250);
}

void StepProgress(App& app, int32_t current, int32_t total) {
  // A total of 0 or less means there is nothing left to do: the bar is full. A current
  // outside 0..total is clamped, so the bar never leaves its frame.
  double fraction = 1.0;
  if (total > 0) fraction = static_cast<double>(std::clamp(current, 0, total)) / total;
  const screen::Rect& bar = screen::ProgressBar;
  const int x = bar.Left + static_cast<int>(std::lround(fraction * (bar.Right - bar.Left)));
  gfx::Canvas& canvas = app.canvas();
  // Blue up to x - 1 and black from x on: a long pass moves the end through only about 150
  // places, so most steps change nothing.
  auto& drawn = app.ProgressDrawn;
  if (drawn.End < 0 || drawn.Revision != canvas.Revision()) {
    canvas.SetFillColor(gfx::Blue);
    canvas.Bar(bar.Left, bar.Top, x, bar.Bottom);
    canvas.SetFillColor(gfx::Black);
    canvas.Bar(x, bar.Top, bar.Right, bar.Bottom);
  } else if (x > drawn.End) {
    canvas.SetFillColor(gfx::Blue);
    canvas.Bar(drawn.End, bar.Top, x - 1, bar.Bottom);
  } else if (x < drawn.End) {
    canvas.SetFillColor(gfx::Black);
    canvas.Bar(x, bar.Top, drawn.End - 1, bar.Bottom);
  }
  canvas.SetFillColor(gfx::Black);
  drawn.End = x;
  drawn.Revision = canvas.Revision();
}

void CloseProgress(App& app) {
  ClearStrip(app.canvas());
  app.platform.ShowPointer();
}

// A key (an extended key is one press), or a click of either button made while the message
// shows, so that a user of the mouse alone is not left waiting; clicks made before it was
// shown do not count.
void WaitForKeyOrClick(gfx::Platform& platform) {
  platform.FlushLeftPresses();
  platform.FlushRightPresses();
  for (;;) {
    if (platform.KeyPressed()) {
      ReadFieldKey(platform);
      return;
    }
    const bool left = platform.LeftPresses() > 0;
    const bool right = platform.RightPresses() > 0;
    if (left || right) return;
    platform.WaitForInput();
  }
}

void ShowMessage(App& app, const std::string& line1, const std::string& line2) {
  gfx::Canvas& canvas = app.canvas();
  app.platform.HidePointer();
  const gfx::SavedRect saved = canvas.SaveRect(StripLeft, StripTop, StripRight, StripBottom);
  ClearStrip(canvas);
  WriteAt(canvas, StripLeft, LabelY, gfx::LightRed, line1);
  WriteAt(canvas, StripLeft, FieldY, gfx::LightRed, line2);
  WaitForKeyOrClick(app.platform);
  canvas.RestoreRect(saved);
  app.platform.ShowPointer();
}

}  // namespace zv

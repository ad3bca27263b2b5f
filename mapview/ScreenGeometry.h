// Where everything sits on zenovar's 640x480 screen: the map area on the left, and in the
// side panel the counters, race names, check boxes, prompt strip, tab headers and buttons.
// Drawing and hit-testing both take their places from here.
#pragma once

#include "platform/graphics/Canvas.h"

namespace zv::screen {

struct Rect {
  int Left, Top, Right, Bottom;
  constexpr bool Contains(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
};

// The map area: a square with a one-pixel frame; the map's MapSize spans MapRight pixels.
inline constexpr int MapRight = 479;
inline constexpr int MapBottom = 479;
inline constexpr Rect MapFrame{0, 0, MapRight, MapBottom};
inline constexpr Rect MapInside{1, 1, MapRight - 1, MapBottom - 1};

inline constexpr int PanelLeft = 484;
inline constexpr int PanelRight = gfx::MaxX;

// The counters: "Planets:" and "Size:" on two text rows.
inline constexpr Rect Counters{PanelLeft, 16, PanelRight, 36};
inline constexpr int PlanetCounterY = 16;
inline constexpr int SizeCounterY = 26;

// Race r's name (r = 1..11) on a row of its own; its homeworld's line starts at the map
// area's right edge level with the name, and the homeworld editor frames the name.
constexpr int RaceNameY(int race) { return 32 + 10 * race; }
constexpr int RaceLineY(int race) { return RaceNameY(race) + 4; }
constexpr Rect RaceNameFrame(int race) { return {482, RaceNameY(race) - 2, PanelRight, RaceNameY(race) + 8}; }

// The two check boxes: outline, blue inside, a tick of two crossed lines, the label right of it.
constexpr Rect CheckBox(int top) { return {PanelLeft, top, PanelLeft + 10, top + 10}; }
inline constexpr Rect ShowLinesBox = CheckBox(152);
inline constexpr Rect WormholesBox = CheckBox(165);
constexpr Rect CheckBoxInside(const Rect& box) { return {box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1}; }
constexpr Rect CheckBoxTick(const Rect& box) { return {box.Left + 2, box.Top + 2, box.Right - 2, box.Top + 8}; }
constexpr int CheckBoxLabelX(const Rect& box) { return box.Right + 4; }
constexpr int CheckBoxLabelY(const Rect& box) { return box.Top + 2; }

// The prompt strip of the dialogs, progress boxes and messages: a label row and a field row.
inline constexpr Rect PromptStrip{PanelLeft, 180, PanelRight, 200};
inline constexpr int PromptLabelY = 180;
inline constexpr int PromptFieldY = 190;
// A progress box frames the field row; its bar fills the frame's inside from the left.
inline constexpr Rect ProgressFrame{PanelLeft, PromptFieldY, PanelRight, PromptStrip.Bottom};
inline constexpr Rect ProgressBar{ProgressFrame.Left + 1, ProgressFrame.Top + 1, ProgressFrame.Right - 1,
                                  ProgressFrame.Bottom - 1};

// The three tab shapes, stacked like index cards: the back one (upper header), the middle
// one (lower header) and the front one, which holds the heading and the buttons. Each is
// drawn from its upper-left corner; a header takes clicks in its top HeaderClickHeight rows.
struct TabShape {
  int Left, Top, Bottom;
  int FillRight;
  constexpr Rect Fill() const { return {Left + 1, Top + 1, FillRight, Bottom - 1}; }
  constexpr int TextX() const { return Left + 5; }
  constexpr int TextY() const { return Top + 6; }
};
inline constexpr TabShape BackTab{503, 206, 228, PanelRight};
inline constexpr TabShape MiddleTab{493, 229, 251, PanelRight};
inline constexpr TabShape FrontTab{483, 252, gfx::MaxY, PanelRight - 1};
inline constexpr int HeaderClickHeight = 20;
// Clicks anywhere right of the front tab's edge count for the headers and the buttons.
inline constexpr int MenuClickLeft = FrontTab.Left;

// Button row k (k = 1..8) of the front tab: raised, blue, its text centred.
inline constexpr int FirstButtonTop = 273;
inline constexpr int ButtonPitch = 23;
inline constexpr int ButtonHeight = 20;
inline constexpr int ButtonLeft = 485;
inline constexpr int ButtonRight = 637;
inline constexpr int ButtonTextX = 560;
constexpr int ButtonTop(int row) { return FirstButtonTop + ButtonPitch * (row - 1); }
// The row under y, or 0 above the first; the gap below a button belongs to it.
constexpr int ButtonRowAt(int y) { return y >= FirstButtonTop ? (y - FirstButtonTop) / ButtonPitch + 1 : 0; }

}  // namespace zv::screen

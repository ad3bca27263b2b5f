// ncurses under the text console. Only this file talks to ncurses.
#include "platform/console/NcursesBackend.h"

#ifndef NCURSES_WIDECHAR
// Shows the text page on an ncurses terminal and turns what is typed there into DOS key codes.
// Open checks the terminal, starts ncurses and records in State what the terminal can do, which
// drawing and closing then go by. Present keeps a copy of the page for Draw, so ReadKey can
// repaint after a resize without its caller. Function keys are mapped by code, while plain bytes
// pass through a decoder first. Close must run before ordinary text is written again.
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "common/Cp437.h"
#include "platform/console/KeyCodes.h"
#include "platform/console/TypedKeys.h"

namespace zv::con {

struct NcursesBackend::State {
  SCREEN* screen = nullptr;
  bool open = false;
  bool alternateScreen = false;  // false: the terminal cannot give back its earlier content
  bool utf8 = false;
  bool colours = false;
  bool defaultColours = false;
  // Pairs made so far, keyed by the cell's foreground and background; numbers start at 1 because
  // ncurses reserves pair 0 for the terminal's default colours.
  std::map<std::pair<int, int>, short> pairs;
  std::string shapeFormat;  // the terminal's "set cursor style" sequence, with %p1%d, or empty
  std::string shapeReset;
  // Empty until a shape is applied, so the first one is sent whatever it is.
  std::optional<CursorShape> shownShape;
  TextScreen page;
  bool havePage = false;
  TypedTextDecoder typed;
};

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Terminals known to take the "ESC [ n SP q" cursor style even when their terminfo entry
// does not say so.
bool TakesCursorStyle(const std::string& term) {
  // These are prefixes, so xterm-256color matches through xterm; the hyphen in st- keeps out other
  // names that merely begin with st.
  for (const char* p : {"xterm", "screen", "tmux", "rxvt-unicode", "alacritty", "foot", "kitty", "vte", "st-", "wezterm"})
    if (StartsWith(term, p)) return true;
  return false;
}

// tigetstr answers null for an absent capability and -1 for a name that is not a string
// capability; both become an empty string here.
std::string TerminfoString(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

// Base reorders the colours because DOS counts blue as 1 and red as 4, and curses the other way
// round. Bright red 12 gives Base[4], which is 1, and becomes 9 where the terminal has 16 colours;
// with fewer it stays 1 and Draw adds bold. A negative colour is the terminal's own, or white on
// black if ncurses cannot use that.
short CursesColour(int8_t colour, bool foreground, bool defaultColours) {
  static constexpr short Base[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  if (colour < 0) {
    if (defaultColours) return -1;
    return foreground ? COLOR_WHITE : COLOR_BLACK;
  }
  short c = Base[colour & 7];
  if (colour >= 8 && COLORS >= 16) c = static_cast<short>(c + 8);
  return c;
}

std::optional<KeyPress> FunctionKey(int code) {
  auto extended = [](uint8_t scan) { return KeyPress{{0, scan}, 2}; };
  switch (code) {
    case KEY_HOME: case KEY_A1: return extended(ScanHome);
    case KEY_END: case KEY_C1: return extended(ScanEnd);
    case KEY_PPAGE: case KEY_A3: return extended(ScanPgUp);
    case KEY_NPAGE: case KEY_C3: return extended(ScanPgDn);
    case KEY_UP: return extended(ScanUp);
    case KEY_DOWN: return extended(ScanDown);
    case KEY_LEFT: return extended(ScanLeft);
    case KEY_RIGHT: return extended(ScanRight);
    case KEY_B2: return extended(ScanCentre);
    case KEY_IC: return extended(ScanIns);
    case KEY_DC: return extended(ScanDel);
    case KEY_BTAB: return extended(ScanShiftTab);
    case KEY_BACKSPACE: return KeyPress{{KeyBackspace, 0}, 1};
    case KEY_ENTER: return KeyPress{{KeyEnter, 0}, 1};
    default: break;
  }
  // Relies on the scan codes of F1 to F10 being consecutive: F3 gives ScanF1 + 2. F11 and F12 lie
  // outside that run.
  for (int n = 1; n <= 10; ++n)
    if (code == KEY_F(n)) return extended(static_cast<uint8_t>(ScanF1 + n - 1));
  if (code == KEY_F(11)) return extended(ScanF11);
  if (code == KEY_F(12)) return extended(ScanF12);
  return std::nullopt;  // keys DOS had no code for
}

// Sequences that some terminfo entries lack although their terminals send them.
void DefineCommonKeys() {
  static const std::pair<const char*, int> Keys[] = {
      {"\033[H", KEY_HOME}, {"\033[F", KEY_END}, {"\033OH", KEY_HOME}, {"\033OF", KEY_END},
      {"\033[1~", KEY_HOME}, {"\033[4~", KEY_END}, {"\033[7~", KEY_HOME}, {"\033[8~", KEY_END},
      {"\033[2~", KEY_IC}, {"\033[3~", KEY_DC}, {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
      {"\033[A", KEY_UP}, {"\033[B", KEY_DOWN}, {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
      {"\033OA", KEY_UP}, {"\033OB", KEY_DOWN}, {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
      {"\033OM", KEY_ENTER}};
  // Only sequences still unbound are added, so what the terminfo entry says about a key wins.
  for (const auto& [sequence, code] : Keys)
    if (key_defined(sequence) == 0) define_key(sequence, code);
}

}  // namespace

std::unique_ptr<NcursesBackend> NcursesBackend::Open(std::string& whyNot) {
  // Must come first: the character set query below and the decoding of typed bytes both follow the
  // locale set here.
  std::setlocale(LC_ALL, "");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    whyNot = "standard input and output must be a terminal.";
    return nullptr;
  }
  const char* termEnv = std::getenv("TERM");
  const std::string term = termEnv ? termEnv : "";
  if (term.empty()) {
    whyNot = "the terminal type is not set (TERM is empty).";
    return nullptr;
  }
  // Look at the terminal before anything is sent to it.
  int status = 0;
  // With a status pointer setupterm returns on failure instead of ending the program; status 0
  // means an unknown type.
  if (setupterm(term.c_str(), STDOUT_FILENO, &status) != OK) {
    whyNot = status == 0 ? "the terminal type \"" + term + "\" is unknown here; set TERM to a known type such as xterm-256color."
                         : "no terminal description database was found.";
    return nullptr;
  }
  int width = tigetnum(const_cast<char*>("cols"));
  int height = tigetnum(const_cast<char*>("lines"));
  winsize size{};
  // The real window size replaces the terminfo one, which is only the type's nominal size, unless
  // the terminal reports none.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    width = size.ws_col;
    height = size.ws_row;
  }
  const std::string shapeFormat = TerminfoString("Ss");
  const std::string shapeReset = TerminfoString("Se");
  const bool alternateScreen = !TerminfoString("smcup").empty();
  // The strings were copied above because they belong to the description freed here; newterm loads
  // its own.
  del_curterm(cur_term);
  if (width < Columns || height < Rows) {
    whyNot = "the terminal is " + std::to_string(width) + " x " + std::to_string(height) +
             " characters; at least " + std::to_string(Columns) + " x " + std::to_string(Rows) + " are needed.";
    return nullptr;
  }

  auto state = std::make_unique<State>();
  state->alternateScreen = alternateScreen;
  state->utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::fflush(stdout);
  // newterm returns null on failure, where initscr would end the program.
  state->screen = newterm(term.c_str(), stdout, stdin);
  if (state->screen == nullptr) {
    whyNot = "the terminal \"" + term + "\" could not be opened.";
    return nullptr;
  }
  set_term(state->screen);
  state->open = true;
  // Raw mode delivers Ctrl+C and Ctrl+Z as keys instead of signals.
  raw();
  nonl();
  noecho();
  keypad(stdscr, TRUE);
  // Keeps the eighth bit of input bytes, without which UTF-8 sequences could not be decoded.
  meta(stdscr, TRUE);
  // Milliseconds to wait after an Esc byte before it counts as the Esc key rather than the start
  // of a sequence.
  set_escdelay(25);
  DefineCommonKeys();
  if (has_colors() && start_color() == OK) {
    state->colours = true;
    state->defaultColours = use_default_colors() == OK;
  }
  if (!shapeFormat.empty()) {
    state->shapeFormat = shapeFormat;
    state->shapeReset = shapeReset.empty() ? "\033[0 q" : shapeReset;
  } else if (TakesCursorStyle(term)) {
    state->shapeFormat = "\033[%p1%d q";
    state->shapeReset = "\033[0 q";
  }
  return std::unique_ptr<NcursesBackend>(new NcursesBackend(std::move(state)));
}

NcursesBackend::NcursesBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

NcursesBackend::~NcursesBackend() { Close(); }

void NcursesBackend::Close() {
  // Makes a second call harmless: the destructor calls Close again after an explicit one.
  if (!state_ || !state_->open) return;
  state_->open = false;
  if (state_->shownShape && !state_->shapeReset.empty()) {
    putp(state_->shapeReset.c_str());
  }
  if (!state_->alternateScreen) {
    // Without an alternate screen the best left is an empty one, not the editor's last page.
    clear();
    refresh();
  }
  curs_set(1);
  endwin();
  std::fflush(stdout);
  delscreen(state_->screen);
  state_->screen = nullptr;
}

void NcursesBackend::Present(const TextScreen& screen) {
  state_->page = screen;
  state_->havePage = true;
  Draw();
}

void NcursesBackend::Draw() {
  State& s = *state_;
  // The window may have shrunk since Open, so only the part of the page that fits is drawn.
  const int height = std::min(LINES, Rows);
  const int width = std::min(COLS, Columns);
  cchar_t line[Columns];
  for (int r = 1; r <= height; ++r) {
    for (int c = 1; c <= width; ++c) {
      const Cell& cell = s.page.At(c, r);
      wchar_t glyph[2] = {s.utf8 ? static_cast<wchar_t>(Cp437ToUnicode(cell.ch))
                                 : static_cast<wchar_t>(Cp437ToAscii(cell.ch)),
                          0};
      attr_t attributes = A_NORMAL;
      short pair = 0;
      if (s.colours) {
        const auto key = std::make_pair(static_cast<int>(cell.foreground), static_cast<int>(cell.background));
        auto found = s.pairs.find(key);
        // Once the pairs run out, further combinations fall back to pair 0: with 64 pairs, numbers
        // 1 to 63 can be given out.
        if (found == s.pairs.end() && static_cast<int>(s.pairs.size()) + 1 < COLOR_PAIRS) {
          const auto number = static_cast<short>(s.pairs.size() + 1);
          init_pair(number, CursesColour(cell.foreground, true, s.defaultColours),
                    CursesColour(cell.background, false, s.defaultColours));
          found = s.pairs.emplace(key, number).first;
        }
        if (found != s.pairs.end()) pair = found->second;
        if (cell.foreground >= 8 && COLORS < 16) attributes |= A_BOLD;
      } else if (cell.background != Black && cell.background != DefaultColour) {
        attributes |= A_REVERSE;  // no colours: the highlighted entry still stands out
      }
      setcchar(&line[c - 1], glyph, attributes, pair, nullptr);
    }
    mvadd_wchnstr(r - 1, 0, line, width);
  }
  const CursorShape shape = s.page.GetCursorShape();
  // A cursor outside a shrunk window is not moved there.
  if (s.page.WhereX() <= width && s.page.WhereY() <= height) move(s.page.WhereY() - 1, s.page.WhereX() - 1);
  ApplyCursorShape(shape);  // before refresh, which sends the style sequence along
  refresh();
}

void NcursesBackend::ApplyCursorShape(CursorShape shape) {
  State& s = *state_;
  // Draw calls this for every page, so an unchanged shape sends nothing.
  if (s.shownShape == shape) return;
  s.shownShape = shape;
  if (shape == CursorShape::Hidden) {
    curs_set(0);
    return;
  }
  if (s.shapeFormat.empty()) {
    curs_set(shape == CursorShape::Block ? 2 : 1);  // very visible is a block on many terminals
    return;
  }
  // Makes the cursor visible again after Hidden; the style sequence alone would not.
  curs_set(1);
  // Blinking underline and blinking block, like the old adapter's cursor.
  putp(tiparm(s.shapeFormat.c_str(), shape == CursorShape::Underline ? 3 : 1));
}

KeyPress NcursesBackend::ReadKey() {
  // Bytes are read one by one and put together here rather than by get_wch, which on a byte
  // sequence the locale cannot decode keeps reading (and swallowing) up to about 145 further
  // bytes and then fails as if the terminal had gone.
  for (;;) {
    const int code = getch();
    if (code == ERR) {
      if (errno == EINTR) continue;
      // std::exit does not destroy the caller's local objects, so the terminal is restored here,
      // before the message is printed.
      Close();
      std::fputs("The terminal went away; nothing was saved.\n", stderr);
      std::exit(1);
    }
    if (code >= KEY_MIN) {
      // A function key or resize drops a half-received character, so its bytes cannot join with
      // later ones.
      state_->typed.Reset();
      if (code == KEY_RESIZE) {
        // Makes the next refresh repaint the whole screen, since its old content cannot be relied
        // on after a resize.
        clear();
        if (state_->havePage) Draw();
        continue;
      }
      if (const auto key = FunctionKey(code)) return *key;
      continue;
    }
    const auto ch = state_->typed.Feed(static_cast<uint8_t>(code));
    // More bytes are needed: in UTF-8, C3 yields nothing and the following A9 completes é, which
    // becomes byte 130 of code page 437.
    if (!ch) continue;
    if (const auto key = KeyFromCharacter(*ch)) return *key;
  }
}

}  // namespace zv::con

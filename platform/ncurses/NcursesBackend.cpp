// ncurses under the text console. Only this file talks to ncurses.
#include "platform/ncurses/NcursesBackend.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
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
  std::map<std::pair<int, int>, short> pairs;
  std::string shapeFormat;  // the terminal's "set cursor style" sequence, with %p1%d, or empty
  std::optional<CursorShape> shownShape;
  bool sentShape = false;  // a cursor style was sent, so the terminal's own comes back at exit
  TextScreen page;
  bool havePage = false;
  TypedTextDecoder typed;
};

namespace {

// How long the byte after an Esc may take to make the two one Alt chord; also what ncurses
// waits for the rest of a function key's sequence.
constexpr int EscapeDelayMs = 25;

// The "set cursor style" sequence for the terminal's own default style. Terminfo's reset
// entry (Se) often names a steady block instead, which is not what the user had.
constexpr char DefaultCursorStyle[] = "\033[0 q";

// What an ending signal needs to give the terminal back, prepared while the terminal is
// opened: a handler may only write bytes and set the terminal mode, both async-signal-safe.
// The one static state here, as a signal handler reaches nothing else.
struct SignalRestore {
  char bytes[512] = {};
  std::size_t length = 0;
  termios mode{};
  bool haveMode = false;
  volatile std::sig_atomic_t armed = 0;
};
SignalRestore signalRestore;

constexpr int RestoredSignals[] = {SIGHUP, SIGQUIT};
struct sigaction previousActions[std::size(RestoredSignals)];
bool handlersInstalled[std::size(RestoredSignals)] = {};

void RestoreAndDie(int signal) {
  if (signalRestore.armed) {
    signalRestore.armed = 0;
    std::size_t done = 0;
    while (done < signalRestore.length) {
      const ssize_t n = write(STDOUT_FILENO, signalRestore.bytes + done, signalRestore.length - done);
      if (n <= 0) break;  // the terminal may already be gone
      done += static_cast<std::size_t>(n);
    }
    if (signalRestore.haveMode) tcsetattr(STDIN_FILENO, TCSADRAIN, &signalRestore.mode);
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Terminals known to take the "ESC [ n SP q" cursor style even when their terminfo entry
// does not say so.
bool TakesCursorStyle(const std::string& term) {
  for (const char* p : {"xterm", "screen", "tmux", "rxvt-unicode", "alacritty", "foot", "kitty", "vte", "st-", "wezterm"})
    if (StartsWith(term, p)) return true;
  return false;
}

std::string TerminfoString(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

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
  for (const auto& [sequence, code] : Keys)
    if (key_defined(sequence) == 0) define_key(sequence, code);
}

// ncurses itself gives the terminal back on SIGINT and SIGTERM; these handlers do it on the
// other signals that end a program. A signal the caller ignores (nohup) stays ignored.
void InstallSignalRestore(const std::string& restore, const termios* mode) {
  signalRestore.length = std::min(restore.size(), sizeof signalRestore.bytes);
  std::memcpy(signalRestore.bytes, restore.data(), signalRestore.length);
  signalRestore.haveMode = mode != nullptr;
  if (mode != nullptr) signalRestore.mode = *mode;
  signalRestore.armed = 1;
  for (std::size_t i = 0; i < std::size(RestoredSignals); ++i) {
    struct sigaction current{};
    if (sigaction(RestoredSignals[i], nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action{};
    action.sa_handler = RestoreAndDie;
    sigemptyset(&action.sa_mask);
    handlersInstalled[i] = sigaction(RestoredSignals[i], &action, &previousActions[i]) == 0;
  }
}

void RemoveSignalRestore() {
  signalRestore.armed = 0;
  for (std::size_t i = 0; i < std::size(RestoredSignals); ++i) {
    if (handlersInstalled[i]) sigaction(RestoredSignals[i], &previousActions[i], nullptr);
    handlersInstalled[i] = false;
  }
}

// Sends bytes to the terminal now, after what ncurses has flushed: ncurses writes its own
// output straight to the terminal, so bytes left in stdout's buffer would come out only at exit.
void SendNow(const std::string& bytes) {
  std::fputs(bytes.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

std::unique_ptr<NcursesBackend> NcursesBackend::Open(std::string& whyNot) {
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
  // The size is the terminal's real one, for the check and for drawing alike: LINES and
  // COLUMNS left exported by a shell may be stale.
  use_env(FALSE);
  use_tioctl(TRUE);
  // Look at the terminal before anything is sent to it.
  int status = 0;
  if (setupterm(term.c_str(), STDOUT_FILENO, &status) != OK) {
    whyNot = status == 0 ? "the terminal type \"" + term + "\" is unknown here; set TERM to a known type such as xterm-256color."
                         : "no terminal description database was found.";
    return nullptr;
  }
  int width = tigetnum(const_cast<char*>("cols"));
  int height = tigetnum(const_cast<char*>("lines"));
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    width = size.ws_col;
    height = size.ws_row;
  }
  const std::string shapeFormat = TerminfoString("Ss");
  const bool alternateScreen = !TerminfoString("smcup").empty();
  const bool fullScreen = !TerminfoString("cup").empty() && !TerminfoString("clear").empty();
  del_curterm(cur_term);
  if (!fullScreen) {
    whyNot = "the terminal type \"" + term + "\" cannot place the cursor or clear the screen; set TERM to a full-screen type such as xterm-256color.";
    return nullptr;
  }
  if (width < Columns || height < Rows) {
    whyNot = "the terminal is " + std::to_string(width) + " x " + std::to_string(height) +
             " characters; at least " + std::to_string(Columns) + " x " + std::to_string(Rows) + " are needed.";
    return nullptr;
  }

  auto state = std::make_unique<State>();
  state->alternateScreen = alternateScreen;
  state->utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::fflush(stdout);
  termios shellMode{};
  const bool haveShellMode = tcgetattr(STDIN_FILENO, &shellMode) == 0;
  state->screen = newterm(term.c_str(), stdout, stdin);
  if (state->screen == nullptr) {
    whyNot = "the terminal \"" + term + "\" could not be opened.";
    return nullptr;
  }
  set_term(state->screen);
  state->open = true;
  raw();
  nonl();
  noecho();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(EscapeDelayMs);
  DefineCommonKeys();
  if (has_colors() && start_color() == OK) {
    state->colours = true;
    state->defaultColours = use_default_colors() == OK;
  }
  if (!shapeFormat.empty()) {
    state->shapeFormat = shapeFormat;
  } else if (TakesCursorStyle(term)) {
    state->shapeFormat = "\033[%p1%d q";
  }
  // What endwin would send, for a signal that leaves no time for it.
  std::string restore = TerminfoString("sgr0") + TerminfoString("cnorm");
  if (!state->shapeFormat.empty()) restore += DefaultCursorStyle;
  restore += TerminfoString("rmkx");
  restore += alternateScreen ? TerminfoString("rmcup") : TerminfoString("clear");
  InstallSignalRestore(restore, haveShellMode ? &shellMode : nullptr);
  return std::unique_ptr<NcursesBackend>(new NcursesBackend(std::move(state)));
}

NcursesBackend::NcursesBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

NcursesBackend::~NcursesBackend() { Close(); }

void NcursesBackend::Close() {
  if (!state_ || !state_->open) return;
  state_->open = false;
  if (state_->sentShape) SendNow(DefaultCursorStyle);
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
  RemoveSignalRestore();
}

void NcursesBackend::Present(const TextScreen& screen) {
  state_->page = screen;
  state_->havePage = true;
  Draw();
}

void NcursesBackend::Draw() {
  State& s = *state_;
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
  if (s.page.WhereX() <= width && s.page.WhereY() <= height) move(s.page.WhereY() - 1, s.page.WhereX() - 1);
  ApplyCursorShape(shape);
}

void NcursesBackend::ApplyCursorShape(CursorShape shape) {
  State& s = *state_;
  if (s.shownShape == shape) {
    refresh();
    return;
  }
  s.shownShape = shape;
  if (shape == CursorShape::Hidden || s.shapeFormat.empty()) {
    // very visible (2) is a block on many terminals
    curs_set(shape == CursorShape::Hidden ? 0 : shape == CursorShape::Block ? 2 : 1);
    refresh();
    return;
  }
  curs_set(1);
  refresh();
  // Blinking underline and blinking block, like the old adapter's cursor.
  SendNow(tiparm(s.shapeFormat.c_str(), shape == CursorShape::Underline ? 3 : 1));
  s.sentShape = true;
}

int NcursesBackend::NextCode() {
  for (;;) {
    errno = 0;
    const int code = getch();
    if (code != ERR) return code;
    if (errno == EINTR) continue;
    Close();
    std::fputs("The terminal went away; nothing was saved.\n", stderr);
    std::exit(1);
  }
}

int NcursesBackend::CodeWithin(int ms) {
  timeout(ms);
  int code = ERR;
  do {
    errno = 0;
    code = getch();
  } while (code == ERR && errno == EINTR);
  timeout(-1);
  return code;
}

void NcursesBackend::Resized() {
  clear();
  if (state_->havePage) Draw();
}

bool NcursesBackend::ReadAltChord(std::optional<KeyPress>& key) {
  key.reset();
  const int first = CodeWithin(EscapeDelayMs);
  if (first == ERR) return false;  // a lone Esc
  if (first == KEY_RESIZE) {
    Resized();
    return false;
  }
  if (first >= KEY_MIN) return true;  // Alt with a function key: no code
  if (first == '[' || first == 'O') {
    // The rest of a function key's sequence that the terminal description lacks, up to its
    // final byte, so that none of it arrives as typed text; nothing more is Alt+[ or Alt+O.
    int code = CodeWithin(EscapeDelayMs);
    if (code == ERR) key = AltKeyFromCharacter(static_cast<char32_t>(first));
    for (; code != ERR && code < KEY_MIN; code = CodeWithin(EscapeDelayMs)) {
      if (code >= 0x40 && code <= 0x7E && !(first == '[' && code == '[')) break;
    }
    return true;
  }
  // Alt with a character: all the bytes of that character.
  TypedTextDecoder chord;
  for (int code = first; code != ERR && code < KEY_MIN; code = CodeWithin(EscapeDelayMs)) {
    if (const auto ch = chord.Feed(static_cast<uint8_t>(code))) {
      key = AltKeyFromCharacter(*ch);
      break;
    }
    if (!chord.Pending()) break;
  }
  return true;
}

KeyPress NcursesBackend::ReadKey() {
  // Bytes are read one by one and put together here rather than by get_wch, which on a byte
  // sequence the locale cannot decode keeps reading (and swallowing) up to about 145 further
  // bytes and then fails as if the terminal had gone.
  for (;;) {
    const int code = NextCode();
    if (code >= KEY_MIN) {
      state_->typed.Reset();
      if (code == KEY_RESIZE) {
        Resized();
        continue;
      }
      if (const auto key = FunctionKey(code)) return *key;
      continue;
    }
    const auto ch = state_->typed.Feed(static_cast<uint8_t>(code));
    if (!ch) continue;
    // A terminal sends Alt with a key as Esc and that key at once: the old keyboard's
    // extended key for the chord (which nothing acts on), or nothing where it had none.
    std::optional<KeyPress> chord;
    if (*ch == KeyEsc && ReadAltChord(chord)) {
      if (chord) return *chord;
      continue;
    }
    if (const auto key = KeyFromCharacter(*ch)) return *key;
  }
}

}  // namespace zv::con

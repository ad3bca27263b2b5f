// The key table: the control keys as their character codes, the function and cursor keys
// as 0 and their scan codes, with Shift, Ctrl and Alt, as the DOS keyboard reported them.
#include "platform/sdl/SdlKeys.h"

#include "common/Cp437.h"
#include "platform/keys/DosKeys.h"

namespace zv::gfx {

namespace {

using namespace zv::dos;

void Set(InputEvent& event, uint8_t first, uint8_t second, int length) {
  event = InputEvent{};
  event.type = InputEvent::Type::Key;
  event.keyBytes = {first, second};
  event.keyLength = length;
}

// Alt is the left Alt key; AltGr (the right one, or the mode switch) types characters.
bool IsAltChord(uint16_t modifiers) {
  return (modifiers & KMOD_LALT) && !(modifiers & (KMOD_RALT | KMOD_MODE));
}

enum class Held { None, Shift, Ctrl, Alt };

// As the old keyboard decided: Alt before Ctrl before Shift.
Held HeldModifier(uint16_t modifiers) {
  if (IsAltChord(modifiers)) return Held::Alt;
  if (modifiers & KMOD_CTRL) return Held::Ctrl;
  if (modifiers & KMOD_SHIFT) return Held::Shift;
  return Held::None;
}

int FunctionKeyCode(SDL_Keycode key, Held held) {
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    const int n = static_cast<int>(key - SDLK_F1);
    switch (held) {
      case Held::None: return ScanF1 + n;
      case Held::Shift: return ScanShiftF1 + n;
      case Held::Ctrl: return ScanCtrlF1 + n;
      case Held::Alt: return ScanAltF1 + n;
    }
  }
  if (key == SDLK_F11 || key == SDLK_F12) {
    const bool f11 = key == SDLK_F11;
    switch (held) {
      case Held::None: return f11 ? ScanF11 : ScanF12;
      case Held::Shift: return f11 ? ScanShiftF11 : ScanShiftF12;
      case Held::Ctrl: return f11 ? ScanCtrlF11 : ScanCtrlF12;
      case Held::Alt: return f11 ? ScanAltF11 : ScanAltF12;
    }
  }
  return -1;
}

struct CursorKey {
  SDL_Keycode grey, keypad;
  uint8_t plain, ctrl, alt;
};

// Shift leaves the cursor block as it is. Alt with the keypad has no code: on the old
// keyboard it typed a character by its number.
constexpr CursorKey CursorKeys[] = {
    {SDLK_HOME, SDLK_KP_7, ScanHome, ScanCtrlHome, ScanAltHome},
    {SDLK_UP, SDLK_KP_8, ScanUp, ScanCtrlUp, ScanAltUp},
    {SDLK_PAGEUP, SDLK_KP_9, ScanPgUp, ScanCtrlPgUp, ScanAltPgUp},
    {SDLK_LEFT, SDLK_KP_4, ScanLeft, ScanCtrlLeft, ScanAltLeft},
    {SDLK_RIGHT, SDLK_KP_6, ScanRight, ScanCtrlRight, ScanAltRight},
    {SDLK_END, SDLK_KP_1, ScanEnd, ScanCtrlEnd, ScanAltEnd},
    {SDLK_DOWN, SDLK_KP_2, ScanDown, ScanCtrlDown, ScanAltDown},
    {SDLK_PAGEDOWN, SDLK_KP_3, ScanPgDn, ScanCtrlPgDn, ScanAltPgDn},
    {SDLK_INSERT, SDLK_KP_0, ScanIns, ScanCtrlIns, ScanAltIns},
    {SDLK_DELETE, SDLK_KP_PERIOD, ScanDel, ScanCtrlDel, ScanAltDel},
};

int CursorKeyCode(SDL_Keycode key, Held held) {
  for (const CursorKey& c : CursorKeys) {
    if (key != c.grey && key != c.keypad) continue;
    switch (held) {
      case Held::None: case Held::Shift: return c.plain;
      case Held::Ctrl: return c.ctrl;
      case Held::Alt: return key == c.grey ? c.alt : -1;
    }
  }
  return -1;
}

bool IsKeypadDigit(SDL_Keycode key) {
  return (key >= SDLK_KP_1 && key <= SDLK_KP_9) || key == SDLK_KP_0 || key == SDLK_KP_PERIOD;
}

}  // namespace

bool DosKeyFromSdl(SDL_Keycode key, uint16_t modifiers, InputEvent& event) {
  const Held held = HeldModifier(modifiers);
  auto extended = [&event](int scan) {
    Set(event, KeyExtended, static_cast<uint8_t>(scan), 2);
    return true;
  };
  switch (key) {
    case SDLK_BACKSPACE:
      if (held == Held::Alt) return extended(ScanAltBackspace);
      Set(event, KeyBackspace, 0, 1);
      return true;
    case SDLK_TAB:
      if (held == Held::Alt) return extended(ScanAltTab);
      if (held == Held::Ctrl) return extended(ScanCtrlTab);
      if (held == Held::Shift) return extended(ScanShiftTab);
      Set(event, KeyTab, 0, 1);
      return true;
    case SDLK_RETURN: case SDLK_KP_ENTER:
      if (held == Held::Alt) return extended(ScanAltEnter);
      Set(event, KeyEnter, 0, 1);
      return true;
    case SDLK_ESCAPE:
      if (held == Held::Alt) return extended(ScanAltEsc);
      Set(event, KeyEsc, 0, 1);
      return true;
    default: break;
  }
  if (const int scan = FunctionKeyCode(key, held); scan >= 0) return extended(scan);
  // With Num Lock on, the keypad types digits (as text); with it off it is the cursor block.
  if (IsKeypadDigit(key) && (modifiers & KMOD_NUM)) return false;
  if (const int scan = CursorKeyCode(key, held); scan >= 0) return extended(scan);
  if (held == Held::Alt) {
    // SDL names the letter and digit keys by their ASCII characters.
    const int scan = key >= 0 && key < 0x80 ? AltScanOf(static_cast<char32_t>(key)) : -1;
    return scan >= 0 && extended(scan);  // other Alt chords have no code and do nothing
  }
  // Ctrl with a letter types the control character, as on the old keyboard.
  if (held == Held::Ctrl && key >= SDLK_a && key <= SDLK_z) {
    Set(event, static_cast<uint8_t>(key - SDLK_a + 1), 0, 1);
    return true;
  }
  return false;
}

bool SdlKeyboard::KeyDown(SDL_Keycode key, uint16_t modifiers, InputEvent& event) {
  altChord_ = IsAltChord(modifiers);
  return DosKeyFromSdl(key, modifiers, event);
}

std::string SdlKeyboard::Text(const char* utf8) {
  if (altChord_) {
    altChord_ = false;
    return {};
  }
  return Utf8ToCp437(utf8);
}

}  // namespace zv::gfx

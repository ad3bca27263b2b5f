// The key table: the control keys as their character codes, the function and cursor keys
// as 0 and their scan codes, as the DOS keyboard reported them.
#include "platform/graphics/SdlKeys.h"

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

int ScanCodeOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_F1: return ScanF1;
    case SDLK_F2: return ScanF2;
    case SDLK_F3: return ScanF3;
    case SDLK_F4: return ScanF4;
    case SDLK_F5: return ScanF5;
    case SDLK_F6: return ScanF6;
    case SDLK_F7: return ScanF7;
    case SDLK_F8: return ScanF8;
    case SDLK_F9: return ScanF9;
    case SDLK_F10: return ScanF10;
    case SDLK_F11: return ScanF11;
    case SDLK_F12: return ScanF12;
    case SDLK_HOME: case SDLK_KP_7: return ScanHome;
    case SDLK_UP: case SDLK_KP_8: return ScanUp;
    case SDLK_PAGEUP: case SDLK_KP_9: return ScanPgUp;
    case SDLK_LEFT: case SDLK_KP_4: return ScanLeft;
    case SDLK_RIGHT: case SDLK_KP_6: return ScanRight;
    case SDLK_END: case SDLK_KP_1: return ScanEnd;
    case SDLK_DOWN: case SDLK_KP_2: return ScanDown;
    case SDLK_PAGEDOWN: case SDLK_KP_3: return ScanPgDn;
    case SDLK_INSERT: case SDLK_KP_0: return ScanIns;
    case SDLK_DELETE: case SDLK_KP_PERIOD: return ScanDel;
    default: return -1;
  }
}

bool IsKeypadDigit(SDL_Keycode key) {
  return (key >= SDLK_KP_1 && key <= SDLK_KP_9) || key == SDLK_KP_0 || key == SDLK_KP_PERIOD;
}

}  // namespace

bool DosKeyFromSdl(SDL_Keycode key, uint16_t modifiers, InputEvent& event) {
  switch (key) {
    case SDLK_BACKSPACE: Set(event, KeyBackspace, 0, 1); return true;
    case SDLK_TAB: Set(event, KeyTab, 0, 1); return true;
    case SDLK_RETURN: case SDLK_KP_ENTER: Set(event, KeyEnter, 0, 1); return true;
    case SDLK_ESCAPE: Set(event, KeyEsc, 0, 1); return true;
    default: break;
  }
  // With Num Lock on, the keypad types digits (as text); with it off it is the cursor block.
  if (IsKeypadDigit(key) && (modifiers & KMOD_NUM)) return false;
  if (const int scan = ScanCodeOf(key); scan >= 0) {
    Set(event, KeyExtended, static_cast<uint8_t>(scan), 2);
    return true;
  }
  // Ctrl with a letter types the control character, as on the old keyboard.
  if ((modifiers & KMOD_CTRL) && !(modifiers & KMOD_ALT) && key >= SDLK_a && key <= SDLK_z) {
    Set(event, static_cast<uint8_t>(key - SDLK_a + 1), 0, 1);
    return true;
  }
  return false;
}

}  // namespace zv::gfx

// The key table: the control keys as their character codes, the function and cursor keys
// as 0 and their scan codes, as the DOS keyboard reported them.
#include "platform/graphics/SdlKeys.h"

namespace zv::gfx {

namespace {

void Set(InputEvent& event, uint8_t first, uint8_t second, int length) {
  event = InputEvent{};
  event.type = InputEvent::Type::Key;
  event.keyBytes = {first, second};
  event.keyLength = length;
}

int ScanCodeOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_F1: return 0x3B;
    case SDLK_F2: return 0x3C;
    case SDLK_F3: return 0x3D;
    case SDLK_F4: return 0x3E;
    case SDLK_F5: return 0x3F;
    case SDLK_F6: return 0x40;
    case SDLK_F7: return 0x41;
    case SDLK_F8: return 0x42;
    case SDLK_F9: return 0x43;
    case SDLK_F10: return 0x44;
    case SDLK_F11: return 0x85;
    case SDLK_F12: return 0x86;
    case SDLK_HOME: case SDLK_KP_7: return 0x47;
    case SDLK_UP: case SDLK_KP_8: return 0x48;
    case SDLK_PAGEUP: case SDLK_KP_9: return 0x49;
    case SDLK_LEFT: case SDLK_KP_4: return 0x4B;
    case SDLK_RIGHT: case SDLK_KP_6: return 0x4D;
    case SDLK_END: case SDLK_KP_1: return 0x4F;
    case SDLK_DOWN: case SDLK_KP_2: return 0x50;
    case SDLK_PAGEDOWN: case SDLK_KP_3: return 0x51;
    case SDLK_INSERT: case SDLK_KP_0: return 0x52;
    case SDLK_DELETE: case SDLK_KP_PERIOD: return 0x53;
    default: return -1;
  }
}

bool IsKeypadDigit(SDL_Keycode key) {
  return (key >= SDLK_KP_1 && key <= SDLK_KP_9) || key == SDLK_KP_0 || key == SDLK_KP_PERIOD;
}

}  // namespace

bool DosKeyFromSdl(SDL_Keycode key, uint16_t modifiers, InputEvent& event) {
  switch (key) {
    case SDLK_BACKSPACE: Set(event, 8, 0, 1); return true;
    case SDLK_TAB: Set(event, 9, 0, 1); return true;
    case SDLK_RETURN: case SDLK_KP_ENTER: Set(event, 13, 0, 1); return true;
    case SDLK_ESCAPE: Set(event, 27, 0, 1); return true;
    default: break;
  }
  // With Num Lock on, the keypad types digits (as text); with it off it is the cursor block.
  if (IsKeypadDigit(key) && (modifiers & KMOD_NUM)) return false;
  if (const int scan = ScanCodeOf(key); scan >= 0) {
    Set(event, 0, static_cast<uint8_t>(scan), 2);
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

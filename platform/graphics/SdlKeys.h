// SDL key presses as the DOS key codes the programs read: a character byte, or 0 followed
// by the scan code of an extended key. Printable characters come as typed text instead.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include "platform/graphics/ScreenBackend.h"

namespace zv::gfx {

// Fills event with the key's code; false for keys that arrive as text or mean nothing here.
bool DosKeyFromSdl(SDL_Keycode key, uint16_t modifiers, InputEvent& event);

}  // namespace zv::gfx

// SDL key presses as the DOS key codes the programs read: a character byte, or 0 followed
// by the scan code of an extended key. Printable characters come as typed text instead.
// Shift, Ctrl and the left Alt key make the codes of the old keyboard (Alt+F2 is 0 and 69h,
// Alt+A 0 and 1Eh); the right Alt key (AltGr) only types, as it does on European layouts.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <string>

#include "platform/graphics/ScreenBackend.h"

namespace zv::gfx {

// Fills event with the key's code; false for keys that arrive as text or mean nothing here.
bool DosKeyFromSdl(SDL_Keycode key, uint16_t modifiers, InputEvent& event);

// The keyboard as the window hears it: key presses through the table above, and the text that
// SDL reports after them, which belongs to the key just pressed. The text of an Alt chord
// is no character (the chord has its own code, or none), so it is dropped.
class SdlKeyboard {
 public:
  bool KeyDown(SDL_Keycode key, uint16_t modifiers, InputEvent& event);
  // The code page 437 bytes of typed UTF-8 text; empty for the text of an Alt chord.
  std::string Text(const char* utf8);

 private:
  bool altChord_ = false;  // the last key pressed was one
};

}  // namespace zv::gfx

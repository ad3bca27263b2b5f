// What SDL's key presses become: DOS key codes.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/SdlKeys.h"

namespace zv::gfx {
namespace {

TEST(SdlInput, KeysBecomeDosCodes) {
  struct Case {
    SDL_Keycode key;
    uint16_t modifiers;
    int length;  // 0: not a key of its own (arrives as text, or means nothing)
    uint8_t first, second;
  } cases[] = {
      {SDLK_BACKSPACE, 0, 1, 8, 0},   {SDLK_RETURN, 0, 1, 13, 0},     {SDLK_KP_ENTER, 0, 1, 13, 0},
      {SDLK_ESCAPE, 0, 1, 27, 0},     {SDLK_F2, 0, 2, 0, 0x3C},       {SDLK_F3, 0, 2, 0, 0x3D},
      {SDLK_HOME, 0, 2, 0, 0x47},     {SDLK_UP, 0, 2, 0, 0x48},       {SDLK_PAGEUP, 0, 2, 0, 0x49},
      {SDLK_LEFT, 0, 2, 0, 0x4B},     {SDLK_RIGHT, 0, 2, 0, 0x4D},    {SDLK_END, 0, 2, 0, 0x4F},
      {SDLK_DOWN, 0, 2, 0, 0x50},     {SDLK_PAGEDOWN, 0, 2, 0, 0x51}, {SDLK_INSERT, 0, 2, 0, 0x52},
      {SDLK_DELETE, 0, 2, 0, 0x53},
      // the keypad is the cursor block without Num Lock, and types digits (as text) with it
      {SDLK_KP_4, 0, 2, 0, 0x4B},     {SDLK_KP_4, KMOD_NUM, 0, 0, 0},
      {SDLK_a, KMOD_LCTRL, 1, 1, 0},  {SDLK_a, 0, 0, 0, 0},           {SDLK_5, KMOD_LSHIFT, 0, 0, 0},
      {SDLK_LSHIFT, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    InputEvent event;
    const bool isKey = DosKeyFromSdl(c.key, c.modifiers, event);
    EXPECT_EQ(isKey, c.length != 0) << SDL_GetKeyName(c.key);
    if (!isKey) continue;
    EXPECT_EQ(event.type, InputEvent::Type::Key);
    EXPECT_EQ(event.keyLength, c.length) << SDL_GetKeyName(c.key);
    EXPECT_EQ(event.keyBytes[0], c.first) << SDL_GetKeyName(c.key);
    if (c.length == 2) {
      EXPECT_EQ(event.keyBytes[1], c.second) << SDL_GetKeyName(c.key);
    }
  }
}

}  // namespace
}  // namespace zv::gfx

// What SDL's key presses become: DOS key codes.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SdlKeys.h"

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
      // Shift, Ctrl and Alt make other codes of the function keys, which nothing acts on
      {SDLK_F2, KMOD_LSHIFT, 2, 0, 0x55}, {SDLK_F2, KMOD_RCTRL, 2, 0, 0x5F}, {SDLK_F2, KMOD_LALT, 2, 0, 0x69},
      {SDLK_F3, KMOD_RSHIFT, 2, 0, 0x56}, {SDLK_F3, KMOD_LCTRL, 2, 0, 0x60}, {SDLK_F3, KMOD_LALT, 2, 0, 0x6A},
      {SDLK_F10, KMOD_LALT, 2, 0, 0x71},  {SDLK_F12, KMOD_LSHIFT, 2, 0, 0x88}, {SDLK_F11, KMOD_LALT, 2, 0, 0x8B},
      // Alt before Ctrl before Shift
      {SDLK_F2, KMOD_LALT | KMOD_LCTRL | KMOD_LSHIFT, 2, 0, 0x69}, {SDLK_F2, KMOD_LCTRL | KMOD_LSHIFT, 2, 0, 0x5F},
      // the cursor block: Shift leaves it alone, Ctrl and Alt have their own codes
      {SDLK_LEFT, KMOD_LSHIFT, 2, 0, 0x4B}, {SDLK_LEFT, KMOD_LCTRL, 2, 0, 0x73}, {SDLK_RIGHT, KMOD_LCTRL, 2, 0, 0x74},
      {SDLK_HOME, KMOD_LCTRL, 2, 0, 0x77},  {SDLK_END, KMOD_LCTRL, 2, 0, 0x75},   {SDLK_DELETE, KMOD_LCTRL, 2, 0, 0x93},
      {SDLK_KP_4, KMOD_LCTRL, 2, 0, 0x73},  {SDLK_LEFT, KMOD_LALT, 2, 0, 0x9B},   {SDLK_HOME, KMOD_LALT, 2, 0, 0x97},
      {SDLK_KP_4, KMOD_LALT, 0, 0, 0},
      // Alt with a letter or digit: 0 and the key's scan code; with other keys nothing
      {SDLK_a, KMOD_LALT, 2, 0, 0x1E},    {SDLK_q, KMOD_LALT, 2, 0, 0x10},      {SDLK_z, KMOD_LALT | KMOD_LSHIFT, 2, 0, 0x2C},
      {SDLK_a, KMOD_LALT | KMOD_LCTRL, 2, 0, 0x1E}, {SDLK_1, KMOD_LALT, 2, 0, 0x78}, {SDLK_0, KMOD_LALT, 2, 0, 0x81},
      {SDLK_MINUS, KMOD_LALT, 0, 0, 0},
      {SDLK_ESCAPE, KMOD_LALT, 2, 0, 0x01}, {SDLK_BACKSPACE, KMOD_LALT, 2, 0, 0x0E}, {SDLK_TAB, KMOD_LALT, 2, 0, 0xA5},
      {SDLK_TAB, KMOD_LSHIFT, 2, 0, 0x0F},  {SDLK_TAB, KMOD_LCTRL, 2, 0, 0x94},
      // AltGr is no Alt: it types (@, {, the euro sign on European layouts) and leaves keys alone
      {SDLK_q, KMOD_RALT, 0, 0, 0},       {SDLK_7, KMOD_MODE, 0, 0, 0},         {SDLK_F2, KMOD_RALT, 2, 0, 0x3C},
      {SDLK_q, KMOD_LALT | KMOD_RALT, 0, 0, 0},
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

TEST(SdlInput, TheTextOfAnAltChordIsDroppedAndAltGrTextIsKept) {
  SdlKeyboard keyboard;
  InputEvent event;
  EXPECT_TRUE(keyboard.KeyDown(SDLK_q, KMOD_LALT, event));
  EXPECT_EQ(keyboard.Text("q"), "");
  EXPECT_FALSE(keyboard.KeyDown(SDLK_MINUS, KMOD_LALT, event));  // no code, and no text either
  EXPECT_EQ(keyboard.Text("-"), "");
  EXPECT_FALSE(keyboard.KeyDown(SDLK_q, KMOD_RALT, event));
  EXPECT_EQ(keyboard.Text("@"), "@");
  EXPECT_FALSE(keyboard.KeyDown(SDLK_7, KMOD_MODE, event));
  EXPECT_EQ(keyboard.Text("{"), "{");
  EXPECT_FALSE(keyboard.KeyDown(SDLK_a, 0, event));
  EXPECT_EQ(keyboard.Text("\xC3\xA4"), "\x84");  // ä
  EXPECT_EQ(keyboard.Text("b"), "b");  // text without a key press of its own (an input method)
}

}  // namespace
}  // namespace zv::gfx

// What SDL's key presses and typed text become: DOS key codes and code page 437 bytes.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/Cp437.h"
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

TEST(SdlInput, TypedTextBecomesCodePage437) {
  EXPECT_EQ(Utf8ToCp437("Tor 7"), "Tor 7");
  EXPECT_EQ(Utf8ToCp437("\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F"),  // äöüÄÖÜß
            "\x84\x94\x81\x8E\x99\x9A\xE1");
  EXPECT_EQ(Utf8ToCp437("\xE2\x96\x91\xC2\xB0\xCE\xB2"), "\xB0\xF8\xE1");  // ░ ° and beta as sharp s
  // Characters the code page lacks are dropped, as are malformed bytes and control codes.
  EXPECT_EQ(Utf8ToCp437("a\xE2\x82\xAC" "b"), "ab");                  // the euro sign
  EXPECT_EQ(Utf8ToCp437("a\xF0\x9F\x98\x80" "b"), "ab");              // an emoji
  EXPECT_EQ(Utf8ToCp437("a\xC3" "b\x80" "c\xC1\x81" "d\x7F\x01"), "abcd");  // cut, stray, overlong
}

}  // namespace
}  // namespace zv::gfx

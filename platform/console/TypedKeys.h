// The DOS key for a character that a terminal delivered: control codes as they are, with
// Backspace (127 or 8) as 8 and Enter (13 or 10) as 13, other text in code page 437.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <optional>

#include "platform/console/ConsoleBackend.h"

namespace zv::con {

// nullopt for a character that code page 437 lacks: such a key is dropped.
std::optional<KeyPress> KeyFromCharacter(char32_t ch);

// The extended key of Alt with a typed character, as the old keyboard sent it (Alt+q is 0,
// 10h; Alt+Esc 0, 01h); nullopt for characters it had no Alt code for.
std::optional<KeyPress> AltKeyFromCharacter(char32_t ch);

// Puts the bytes a terminal sends together into characters of the current locale (UTF-8 or
// another). Bytes that form no character are dropped at once, so a stray byte (a typed
// umlaut under a C locale, an 8-bit Alt key) never holds back or swallows the keys after it.
class TypedTextDecoder {
 public:
  // The character that this byte completes; nullopt while a character is still incomplete
  // or when the bytes form none.
  std::optional<char32_t> Feed(uint8_t byte);
  // Drops an incomplete character, as when a function key arrives in its middle.
  void Reset();
  // A character has begun and is not complete yet.
  bool Pending() const { return pending_ > 0; }

 private:
  std::mbstate_t state_{};
  std::size_t pending_ = 0;  // bytes of the incomplete character so far
};

}  // namespace zv::con

// Code page 437, the character set of the old text screen: the glyph of every byte in
// Unicode, the way back for typed text, and plain ASCII stand-ins for terminals that cannot
// show the glyphs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zv::con {

// The glyph of a byte; 0 and 255 are blanks, 1..31 and 127 the pictures of the old font.
char32_t Cp437ToUnicode(uint8_t byte);
// The byte whose glyph is the character, if code page 437 has it.
std::optional<uint8_t> UnicodeToCp437(char32_t ch);
// One printable ASCII character that looks most like the glyph ('|' for 0xB3, '?' at worst).
char Cp437ToAscii(uint8_t byte);

// Whole strings; UTF-8 text that code page 437 lacks (or that is not valid UTF-8) is dropped.
std::string Cp437ToUtf8(std::string_view bytes);
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace zv::con

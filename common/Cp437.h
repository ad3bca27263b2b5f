// Code page 437, the character set of names, texts and both fonts: the glyph of every byte
// in Unicode, the way back for typed text, and plain ASCII stand-ins for terminals that
// cannot show the glyphs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

// The glyph of a byte; 0 and 255 are blanks, 1..31 and 127 the pictures of the old font.
char32_t Cp437ToUnicode(uint8_t byte);
// The byte whose glyph is the character, if code page 437 has it.
std::optional<uint8_t> UnicodeToCp437(char32_t ch);
// One printable ASCII character that looks most like the glyph ('|' for 0xB3, '?' at worst).
char Cp437ToAscii(uint8_t byte);

// Whole strings. Typed UTF-8 becomes code page bytes; a character the code page lacks, a
// control character and malformed UTF-8 are dropped.
std::string Cp437ToUtf8(std::string_view bytes);
std::string Utf8ToCp437(std::string_view utf8);

// A file name typed in code page 437 as the UTF-8 name it gets on disk: ASCII bytes, control
// bytes and "/" included, stay as they are (a name typed before keeps its file); the other
// bytes become their glyphs (0x84, ä, becomes C3 A4).
std::string Cp437FileNameToUtf8(std::string_view bytes);

}  // namespace zv

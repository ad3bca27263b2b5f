// Text and number helpers shared by the three programs. Strings are byte strings in
// code page 437 (std::string holding raw bytes), so the umlaut mapping works on bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zv {

unsigned char UpperChar(unsigned char c);
unsigned char LowerChar(unsigned char c);
std::string UpperString(std::string_view s);
std::string LowerString(std::string_view s);

// Decimal digits without sign or leading zeros.
std::string NumberToText(uint16_t value);

// 0 for anything that is not a whole number in the signed 32-bit range. Only leading spaces
// are skipped; "$" introduces hexadecimal digits read as a positive magnitude.
int32_t TextToNumber(std::string_view s);

// The second argument wins a tie.
int32_t MaxLong(int32_t a, int32_t b);
int32_t MinLong(int32_t a, int32_t b);

}  // namespace zv

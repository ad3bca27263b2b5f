// Text and number helpers: CP437 case mapping with the three German umlauts, and the
// number conversions every program shares.
#include "common/TextUtil.h"

#include <cstdint>

namespace zv {

// Maps case byte by byte and converts between numbers and text. UpperChar and LowerChar undo each
// other on the letters they map and return other bytes unchanged, so the string versions keep the
// length. TextToNumber reads spaces, a sign, "$" and digits in that order, and gives 0 on failure,
// which a caller cannot tell from a real zero.
unsigned char UpperChar(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  switch (c) {
    case 0x84: return 0x8E;
    case 0x94: return 0x99;
    case 0x81: return 0x9A;
    default: return c;
  }
}

unsigned char LowerChar(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  switch (c) {
    case 0x8E: return 0x84;
    case 0x99: return 0x94;
    case 0x9A: return 0x81;
    default: return c;
  }
}

std::string UpperString(std::string_view s) {
  std::string out(s);
  // Where char is signed, the umlaut bytes are negative, hence the cast before the lookup.
  for (char& c : out) c = static_cast<char>(UpperChar(static_cast<unsigned char>(c)));
  return out;
}

std::string LowerString(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(LowerChar(static_cast<unsigned char>(c)));
  return out;
}

std::string NumberToText(uint16_t value) { return std::to_string(value); }

namespace {

// Returns -1 for a character that is no digit in the chosen base.
int DigitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hex) return -1;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// "-$10" gives -16, but "$-10" gives 0 because the sign must come first. "$FFFFFFFF" is too large
// and gives 0, not -1.
int32_t TextToNumber(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  const bool hex = i < s.size() && s[i] == '$';
  if (hex) ++i;
  if (i == s.size()) return 0;

  // The magnitude is capped just above 2^31, which is enough to tell every overflow.
  constexpr int64_t Limit = int64_t{1} << 31;
  int64_t magnitude = 0;
  for (; i < s.size(); ++i) {
    const int digit = DigitValue(s[i], hex);
    if (digit < 0) return 0;
    magnitude = magnitude * (hex ? 16 : 10) + digit;
    // Tested after each digit, so the next multiplication starts from at most 2^31 and cannot
    // overflow 64 bits.
    if (magnitude > Limit) return 0;
  }
  const int64_t value = negative ? -magnitude : magnitude;
  // A magnitude of exactly 2^31 passes the cap but fits only with a minus sign: "-2147483648" is
  // read, "2147483648" gives 0.
  if (value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

int32_t MaxLong(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t MinLong(int32_t a, int32_t b) { return a < b ? a : b; }

}  // namespace zv

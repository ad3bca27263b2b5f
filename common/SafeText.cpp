// Escaping text for messages, character by character over UTF-8.
#include "common/SafeText.h"

#include <cstdint>
#include <cstdio>

namespace zv {

namespace {

// The length of the well-formed UTF-8 character at the start of s (shortest form, no
// surrogates, at most U+10FFFF), 0 when there is none; its code point in cp.
std::size_t Utf8Length(std::string_view s, char32_t& cp) {
  const auto b0 = static_cast<uint8_t>(s[0]);
  std::size_t n = 0;
  char32_t min = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  if ((b0 & 0xE0) == 0xC0) {
    n = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<uint8_t>(s[i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

std::string Hex(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string ShownText(std::string_view text, std::size_t maxChars) {
  std::string shown;
  std::size_t chars = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (chars == maxChars) return shown + "...";
    char32_t cp = 0;
    const std::size_t n = Utf8Length(text.substr(i), cp);
    if (n == 0) {
      shown += Hex("\\x%02x", static_cast<uint8_t>(text[i]));
      i += 1;
    } else {
      if (cp == '\n') shown += "\\n";
      else if (cp == '\r') shown += "\\r";
      else if (cp == '\t') shown += "\\t";
      else if (cp < 0x20 || cp == 0x7F) shown += Hex("\\x%02x", static_cast<unsigned>(cp));
      else if (cp >= 0x80 && cp < 0xA0) shown += Hex("\\u%04x", static_cast<unsigned>(cp));
      else shown.append(text.substr(i, n));
      i += n;
    }
    ++chars;
  }
  return shown;
}

}  // namespace zv

// Code page 437: glyphs of the bytes, ASCII stand-ins, and typed UTF-8 into code page bytes.
#include "common/Cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace zv {
namespace {

TEST(Cp437, GlyphsOfTheBytesTheProgramsShow) {
  const struct {
    uint8_t byte;
    char32_t glyph;
    char ascii;
  } cases[] = {
      {0xB3, U'│', '|'}, {0x11, U'◄', '<'}, {0xC4, U'─', '-'}, {0xD9, U'┘', '\''}, {0x1B, U'←', '<'},
      {0x1A, U'→', '>'}, {0x01, U'☺', '@'}, {0x0A, U'◙', '#'}, {0x00, U' ', ' '}, {0x7F, U'⌂', '^'},
      {0x81, U'ü', 'u'}, {0x9A, U'Ü', 'U'}, {0xE1, U'ß', 'B'}, {0xFF, U'\u00A0', ' '}, {'A', U'A', 'A'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << int(c.byte);
    EXPECT_EQ(Cp437ToAscii(c.byte), c.ascii) << int(c.byte);
  }
}

TEST(Cp437, EveryByteHasItsOwnGlyphAndAPrintableStandIn) {
  for (int b = 1; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(byte)), std::optional<uint8_t>(byte)) << b;
    const char ascii = Cp437ToAscii(byte);
    EXPECT_TRUE(ascii >= 32 && ascii <= 126) << b;
  }
}

TEST(Cp437, TypedUtf8BecomesCodePageBytesAndWhatItLacksIsDropped) {
  EXPECT_EQ(Utf8ToCp437("Z\xC3\xBCrich"), "Z\x81rich");     // ü
  EXPECT_EQ(Utf8ToCp437("a\xE2\x82\xAC" "b"), "ab");         // the euro sign is not in the code page
  EXPECT_EQ(Utf8ToCp437("\xE2\x94\x82"), "\xB3");            // │
  EXPECT_EQ(Utf8ToCp437("x\xC3" "y\xFF" "z\xE2\x94"), "xyz");  // broken sequences
  EXPECT_EQ(Cp437ToUtf8("[\x11\xC4\xD9]"), "[\xE2\x97\x84\xE2\x94\x80\xE2\x94\x98]");
}

TEST(Cp437, TypedTextFromTheKeyboardBecomesCodePageBytes) {
  EXPECT_EQ(Utf8ToCp437("Tor 7"), "Tor 7");
  EXPECT_EQ(Utf8ToCp437("\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F"),  // äöüÄÖÜß
            "\x84\x94\x81\x8E\x99\x9A\xE1");
  EXPECT_EQ(Utf8ToCp437("\xE2\x96\x91\xC2\xB0\xCE\xB2"), "\xB0\xF8\xE1");  // ░ ° and beta as sharp s
  // Characters the code page lacks are dropped, as are malformed bytes and control codes.
  EXPECT_EQ(Utf8ToCp437("a\xE2\x82\xAC" "b"), "ab");                  // the euro sign
  EXPECT_EQ(Utf8ToCp437("a\xF0\x9F\x98\x80" "b"), "ab");              // an emoji
  EXPECT_EQ(Utf8ToCp437("a\xC3" "b\x80" "c\xC1\x81" "d\x7F\x01"), "abcd");  // cut, stray, overlong
}

TEST(Cp437, TypedFileNamesBecomeUtf8WithTheirAsciiBytesAsTheyAre) {
  EXPECT_EQ(Cp437FileNameToUtf8("test.map"), "test.map");
  EXPECT_EQ(Cp437FileNameToUtf8("\x84" "b"), "\xC3\xA4" "b");                 // äb
  EXPECT_EQ(Cp437FileNameToUtf8("\x8E\xE1\xB3"), "\xC3\x84\xC3\x9F\xE2\x94\x82");  // Ä ß │
  EXPECT_EQ(Cp437FileNameToUtf8("a/\x01\x7F"), "a/\x01\x7F");               // not the old font's pictures
  EXPECT_EQ(Cp437FileNameToUtf8("\xFF"), "\xC2\xA0");
  EXPECT_EQ(Utf8ToCp437(Cp437FileNameToUtf8("Z\x81rich \x94")), "Z\x81rich \x94");
}

}  // namespace
}  // namespace zv

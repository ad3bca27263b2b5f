// The text and number helpers, case by case.
#include <gtest/gtest.h>

#include "common/TextUtil.h"

namespace zv {
namespace {

// Pins down the helpers for letter case, number conversion and minimum and maximum with literal
// inputs, mostly at the edges of their ranges. The tests share no state and can run in any order.
TEST(TextUtil, CaseConversionKnowsTheUmlautsAndNothingElse) {
  EXPECT_EQ(UpperString("homeworlds="), "HOMEWORLDS=");
  EXPECT_EQ(UpperString("\x84\x94\x81"), "\x8E\x99\x9A");
  EXPECT_EQ(LowerString("\x8E\x99\x9A"), "\x84\x94\x81");
  EXPECT_EQ(LowerString("MAP.ZVR"), "map.zvr");
  // @ and [ enclose A to Z, ` and { enclose a to z, so a range check that is off by one fails
  // here.
  EXPECT_EQ(UpperString("\xE1z@[`{"), "\xE1Z@[`{");
  EXPECT_EQ(LowerString("\xE1Z@[`{"), "\xE1z@[`{");
  for (int c = 0; c < 256; ++c) {
    const auto b = static_cast<unsigned char>(c);
    const bool letter = (b >= 'a' && b <= 'z') || b == 0x84 || b == 0x94 || b == 0x81;
    EXPECT_EQ(UpperChar(b) != b, letter) << c;
    // For a letter, lowering undoes raising: 0x84 becomes 0x8E and then 0x84 again. Any other byte
    // is left alone by UpperChar, so both sides are LowerChar(b).
    EXPECT_EQ(LowerChar(UpperChar(b)), letter ? b : LowerChar(b)) << c;
  }
  EXPECT_EQ(UpperString(std::string("a\0b", 3)), std::string("A\0B", 3));
}

TEST(TextUtil, NumberToTextHasNoPaddingOrSign) {
  EXPECT_EQ(NumberToText(0), "0");
  EXPECT_EQ(NumberToText(4000), "4000");
  EXPECT_EQ(NumberToText(65535), "65535");
}

TEST(TextUtil, TextToNumberReadsOnlyWholeNumbers) {
  // Zero is also the answer for unreadable text. The sign counts before the range check:
  // "$80000000" is one too large and gives 0, while "-$80000000" is exactly INT32_MIN.
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"", 0},
      {"   ", 0},
      {"12a", 0},
      {"12 ", 0},
      {"  12", 12},
      {"-7", -7},
      {"+7", 7},
      {"$FF", 255},
      {"$ff", 255},
      {"-$10", -16},
      {"$7FFFFFFF", 2147483647},
      {"$80000000", 0},
      {"-$80000000", -2147483647 - 1},
      {"$", 0},
      {"$G", 0},
      {"-", 0},
      {"+", 0},
      {"- 5", 0},
      {"\t5", 0},
      {"2147483647", 2147483647},
      {"2147483648", 0},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", 0},
      {"99999999999999999999", 0},
      {"007", 7},
      {"1,5", 0},
      {"--1", 0},
      {"$-1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextUtil, MaxAndMinLong) {
  EXPECT_EQ(MaxLong(-1, 0), 0);
  EXPECT_EQ(MinLong(-1, 0), -1);
  EXPECT_EQ(MaxLong(500, 499), 500);
  EXPECT_EQ(MinLong(INT32_MIN, INT32_MAX), INT32_MIN);
}

}  // namespace
}  // namespace zv

// Text in messages: control characters and bytes that are not UTF-8 escaped, long text cut on
// a character boundary.
#include <gtest/gtest.h>

#include "common/SafeText.h"

namespace zv {
namespace {

TEST(SafeText, ControlsAndBrokenBytesAreEscapedAndCutsKeepWholeCharacters) {
  struct Case {
    std::string text;
    std::size_t maxChars;
    std::string shown;
  };
  const Case cases[] = {
      {"plain text", 40, "plain text"},
      {"\x1b[31mred\x1b[0m", 40, "\\x1b[31mred\\x1b[0m"},
      {"two\nlines\r\tand\x7f", 40, "two\\nlines\\r\\tand\\x7f"},
      {"caf\xc3\xa9 \xe6\x9d\xb1", 40, "caf\xc3\xa9 \xe6\x9d\xb1"},
      {"\xc2\x9b" "2J", 40, "\\u009b2J"},                      // a C1 control, CSI
      {"bad \xff\xc3 end \xe6\x9d", 40, "bad \\xff\\xc3 end \\xe6\\x9d"},
      {"\xc0\xaf \xed\xa0\x80", 40, "\\xc0\\xaf \\xed\\xa0\\x80"},  // overlong, surrogate
      {"\xe6\x9d\xb1\xe4\xba\xac\xe9\x83\xbd", 2, "\xe6\x9d\xb1\xe4\xba\xac..."},
      {"abc", 3, "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownText(c.text, c.maxChars), c.shown) << c.shown;
}

}  // namespace
}  // namespace zv

// DOS-style text lines: CR LF, LF and a lone CR end a line, Ctrl-Z ends the text.
#include <gtest/gtest.h>

#include "common/TextLines.h"

namespace zv {
namespace {

// Checks the line splitter in two ways: whole texts go through SplitTextLines in one call, and a
// text cut in two goes through TextLineSplitter, which hands its lines to a callback. Bytes turns
// the literals into the byte vectors the first way takes.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(TextLines, LinesEndAtCrLfLfOrALoneCrAndAreCutAt255) {
  const std::string long300(300, 'x');
  const std::string long255(255, 'y');
  // In "a\r\r\nb" the first CR stands alone and ends "a"; the second pairs with the LF and ends an
  // empty line. The NUL row passes its length, since a plain literal would stop at the NUL.
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty", "", {}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR only", "a\rb\r", {"a", "b"}},
      {"mixed, no last line end", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"empty lines count", "\r\n\r\nx\r\n\r\ry\n\n", {"", "", "x", "", "", "y", ""}},
      {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"long line cut", long300 + "\r\nz\r\n", {std::string(255, 'x'), "z"}},
      {"long line cut, CR only", long300 + "\rz\r", {std::string(255, 'x'), "z"}},
      {"255 characters and CR LF", long255 + "\r\n", {long255}},
      {"Ctrl-Z ends the text", "a\r\nb\x1A" "c\r\nd\r\n", {"a", "b"}},
      {"NUL is a character", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitTextLines(Bytes(c.text)), c.lines) << c.what;
}

TEST(TextLines, ACrLfSplitBetweenTwoPiecesIsOneLineEnd) {
  std::vector<std::string> lines;
  auto keep = [&lines](const std::string& line) {
    lines.push_back(line);
    return true;
  };
  TextLineSplitter splitter;
  const std::string first = "a\r";
  const std::string second = "\nb";
  splitter.Feed(reinterpret_cast<const uint8_t*>(first.data()), first.size(), keep);
  splitter.Feed(reinterpret_cast<const uint8_t*>(second.data()), second.size(), keep);
  // "b" has no line end, so only Finish can tell that it is complete.
  splitter.Finish(keep);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace zv

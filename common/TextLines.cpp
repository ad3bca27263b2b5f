// DOS-style text lines: CR LF, LF and lone CR end a line, Ctrl-Z ends the text.
#include "common/TextLines.h"

namespace zv {

// Cuts bytes into lines and passes each to a handler that can stop the reading. The unfinished
// line, the CR flag and the stop flag persist between Feed calls, so pieces may break anywhere;
// Finish must follow the last piece to deliver a line without a line end. Once stopped, a splitter
// ignores further input.
void TextLineSplitter::EndLine(const LineHandler& onLine) {
  const bool more = onLine(line_);
  line_.clear();
  if (!more) stopped_ = true;
}

bool TextLineSplitter::Feed(const uint8_t* data, std::size_t size, const LineHandler& onLine) {
  for (std::size_t i = 0; i < size && !stopped_; ++i) {
    const char c = static_cast<char>(data[i]);
    // The flag lasts for one byte only: "a\r\n\nb" gives "a", an empty line and "b".
    const bool afterCr = afterCr_;
    afterCr_ = false;
    // Ctrl-Z still delivers the line begun before it.
    if (c == 26) {
      Finish(onLine);
    } else if (c == '\r') {
      EndLine(onLine);
      afterCr_ = true;
    } else if (c == '\n') {
      if (!afterCr) EndLine(onLine);
    } else {
      if (line_.size() < MaxLineLength) line_.push_back(c);
    }
  }
  return !stopped_;
}

void TextLineSplitter::Finish(const LineHandler& onLine) {
  if (!stopped_ && !line_.empty()) EndLine(onLine);
  stopped_ = true;
}

std::vector<std::string> SplitTextLines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  auto keep = [&lines](const std::string& line) {
    lines.push_back(line);
    return true;
  };
  TextLineSplitter splitter;
  splitter.Feed(bytes.data(), bytes.size(), keep);
  splitter.Finish(keep);
  return lines;
}

}  // namespace zv

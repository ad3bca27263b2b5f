// Text cut into lines as a DOS text reader did, for the text files the programs read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zv {

// The longest text line a reader keeps; the rest of a longer line is skipped.
constexpr std::size_t MaxLineLength = 255;

// A line ends at CR LF, at LF or at a lone CR (files from old Macs), a byte 26 (Ctrl-Z) ends
// the text, and every line is cut to MaxLineLength characters. A last line without a line end
// counts; an empty rest does not. The text may arrive in pieces: a CR LF split between two
// pieces is still one line end.
class TextLineSplitter {
 public:
  using LineHandler = std::function<bool(const std::string&)>;

  // Returns false once onLine has asked to stop (by returning false) or the text has ended.
  bool Feed(const uint8_t* data, std::size_t size, const LineHandler& onLine);
  void Finish(const LineHandler& onLine);

 private:
  void EndLine(const LineHandler& onLine);

  std::string line_;
  bool afterCr_ = false;    // an LF right after a CR belongs to the same line end
  bool stopped_ = false;
};

std::vector<std::string> SplitTextLines(const std::vector<uint8_t>& bytes);

}  // namespace zv

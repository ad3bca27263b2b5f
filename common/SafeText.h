// Text from files and command lines as a message shows it: nothing in it can move the
// terminal's cursor, change its colours or end the line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zv {

// The text with control characters escaped ("\n", "\r", "\t", "\x1b", and "\u009b" for the
// C1 controls) and every byte that is not part of a UTF-8 character as "\xNN"; longer than
// maxChars characters, it is cut on a character boundary and ends in "...".
std::string ShownText(std::string_view text, std::size_t maxChars = std::string_view::npos);

}  // namespace zv

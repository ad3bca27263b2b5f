// Typed text into the bytes of code page 437, the character set of the program's font.
#pragma once

#include <string>
#include <string_view>

namespace zv::gfx {

// UTF-8 as code page 437 bytes; a character the code page lacks, a control character and
// malformed UTF-8 are dropped.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace zv::gfx

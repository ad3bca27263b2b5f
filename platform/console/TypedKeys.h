// The DOS key for a character that a terminal delivered: control codes as they are, with
// Backspace (127 or 8) as 8 and Enter (13 or 10) as 13, other text in code page 437.
#pragma once

#include <optional>

#include "platform/console/ConsoleBackend.h"

namespace zv::con {

// nullopt for a character that code page 437 lacks: such a key is dropped.
std::optional<KeyPress> KeyFromCharacter(char32_t ch);

}  // namespace zv::con

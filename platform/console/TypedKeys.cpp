// Characters from the terminal as DOS keys.
#include "platform/console/TypedKeys.h"

#include "common/Cp437.h"
#include "platform/console/KeyCodes.h"

namespace zv::con {

std::optional<KeyPress> KeyFromCharacter(char32_t ch) {
  if (ch == 127 || ch == KeyBackspace) return KeyPress{{KeyBackspace, 0}, 1};
  if (ch == 10 || ch == KeyEnter) return KeyPress{{KeyEnter, 0}, 1};
  // A character code 0 would read as the prefix of an extended key; DOS sent Ctrl+@ as 0, 3.
  if (ch == 0) return KeyPress{{0, ScanNul}, 2};
  if (ch < 0x20) return KeyPress{{static_cast<uint8_t>(ch), 0}, 1};
  if (const auto byte = UnicodeToCp437(ch)) return KeyPress{{*byte, 0}, 1};
  return std::nullopt;
}

}  // namespace zv::con

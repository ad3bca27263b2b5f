// Characters from the terminal as DOS keys.
#include "platform/console/TypedKeys.h"

#include <cstdlib>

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

std::optional<KeyPress> AltKeyFromCharacter(char32_t ch) {
  auto extended = [](int scan) { return KeyPress{{KeyExtended, static_cast<uint8_t>(scan)}, 2}; };
  switch (ch) {
    case KeyEsc: return extended(ScanAltEsc);
    case 127: case KeyBackspace: return extended(ScanAltBackspace);
    case KeyTab: return extended(ScanAltTab);
    case 10: case KeyEnter: return extended(ScanAltEnter);
    default: break;
  }
  if (const int scan = AltScanOf(ch); scan >= 0) return extended(scan);
  return std::nullopt;
}

std::optional<char32_t> TypedTextDecoder::Feed(uint8_t byte) {
  const char c = static_cast<char>(byte);
  wchar_t wide = 0;
  const std::size_t result = std::mbrtowc(&wide, &c, 1, &state_);
  if (result == static_cast<std::size_t>(-2)) {
    if (++pending_ >= MB_CUR_MAX) Reset();
    return std::nullopt;
  }
  if (result == static_cast<std::size_t>(-1)) {
    const bool brokeASequence = pending_ > 0;
    Reset();
    // The byte that broke an incomplete character may itself be a character or start one.
    return brokeASequence ? Feed(byte) : std::nullopt;
  }
  pending_ = 0;
  return static_cast<char32_t>(wide);
}

void TypedTextDecoder::Reset() {
  state_ = std::mbstate_t{};
  pending_ = 0;
}

}  // namespace zv::con

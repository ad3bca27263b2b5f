// The keys that are no character, by our own names, with the DOS code each gives alone and
// with Shift, Ctrl or the left Alt key held. Each screen backend maps its own key identifiers
// (SDL key codes, the browser's key names) onto these names, so every screen reports a key
// alike.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zv::keys {

// The modifier that decides, as the old keyboard decided: Alt before Ctrl before Shift.
enum class Held { None, Shift, Ctrl, Alt };
Held HeldOf(bool shift, bool ctrl, bool leftAlt);

// A character byte (length 1), 0 and a scan code (length 2), or no code at all (length 0).
struct DosCode {
  int length = 0;
  uint8_t first = 0, second = 0;
};

struct NamedKey {
  std::string_view name;
  DosCode plain, shift, ctrl, alt;
};

// Backspace, Tab, Enter, Esc, F1..F12, the cursor block (Home Up PgUp Left Right End Down PgDn
// Ins Del) and the keypad's copy of it without Num Lock (KpHome .. KpDel, KpEnter).
std::span<const NamedKey> NamedKeys();
const NamedKey* FindNamedKey(std::string_view name);
DosCode CodeOf(const NamedKey& key, Held held);

// A chord of a character key: Alt with a letter (either case) or a digit gives 0 and the key's
// scan code, Ctrl with a letter its control character; anything else has no code.
DosCode ChordCode(char32_t ch, Held held);

}  // namespace zv::keys

// The key table: the control keys as their character codes, the function and cursor keys as
// 0 and their scan codes, with Shift, Ctrl and Alt, as the DOS keyboard reported them.
#include "platform/keys/KeyTable.h"

#include <algorithm>
#include <array>

#include "platform/keys/DosKeys.h"

namespace zv::keys {

namespace {

using namespace zv::dos;

constexpr DosCode Char(uint8_t c) { return {1, c, 0}; }
// Takes an int because callers pass sums such as ScanF1 + n - 1; the cast keeps only the low byte,
// so a scan code must stay within 0 to 255.
constexpr DosCode Ext(int scan) { return {2, KeyExtended, static_cast<uint8_t>(scan)}; }
// Length 0 is what marks a key without a code; the first byte alone cannot, as it is 0 here and in
// the extended codes too.
constexpr DosCode None{};

// Counting up from F1 relies on the scan codes of F1 to F10 being consecutive in each of the four
// blocks: n = 3 gives ScanF1 + 2, ScanShiftF1 + 2 and so on.
constexpr NamedKey Function(std::string_view name, int n) {
  // F1..F10 and F11, F12 lie in blocks of their own.
  if (n <= 10)
    return {name, Ext(ScanF1 + n - 1), Ext(ScanShiftF1 + n - 1), Ext(ScanCtrlF1 + n - 1), Ext(ScanAltF1 + n - 1)};
  // n is not checked: whatever is above 10 and not 11 gets the codes of F12.
  const bool f11 = n == 11;
  return {name, Ext(f11 ? ScanF11 : ScanF12), Ext(f11 ? ScanShiftF11 : ScanShiftF12),
          Ext(f11 ? ScanCtrlF11 : ScanCtrlF12), Ext(f11 ? ScanAltF11 : ScanAltF12)};
}

// Shift leaves the cursor block as it is.
constexpr NamedKey Cursor(std::string_view name, uint8_t plain, uint8_t ctrl, uint8_t alt) {
  return {name, Ext(plain), Ext(plain), Ext(ctrl), Ext(alt)};
}
// Alt with the keypad has no code: on the old keyboard it typed a character by its number.
constexpr NamedKey Keypad(std::string_view name, uint8_t plain, uint8_t ctrl) {
  return {name, Ext(plain), Ext(plain), Ext(ctrl), None};
}

// Names are unique but codes are not: KpHome and Home both give ScanHome alone, so a code cannot
// be turned back into one name.
constexpr std::array Table{
    NamedKey{"Backspace", Char(KeyBackspace), Char(KeyBackspace), Char(KeyBackspace), Ext(ScanAltBackspace)},
    NamedKey{"Tab", Char(KeyTab), Ext(ScanShiftTab), Ext(ScanCtrlTab), Ext(ScanAltTab)},
    NamedKey{"Enter", Char(KeyEnter), Char(KeyEnter), Char(KeyEnter), Ext(ScanAltEnter)},
    NamedKey{"KpEnter", Char(KeyEnter), Char(KeyEnter), Char(KeyEnter), Ext(ScanAltEnter)},
    NamedKey{"Esc", Char(KeyEsc), Char(KeyEsc), Char(KeyEsc), Ext(ScanAltEsc)},
    Function("F1", 1), Function("F2", 2), Function("F3", 3), Function("F4", 4),
    Function("F5", 5), Function("F6", 6), Function("F7", 7), Function("F8", 8),
    Function("F9", 9), Function("F10", 10), Function("F11", 11), Function("F12", 12),
    Cursor("Home", ScanHome, ScanCtrlHome, ScanAltHome),
    Cursor("Up", ScanUp, ScanCtrlUp, ScanAltUp),
    Cursor("PgUp", ScanPgUp, ScanCtrlPgUp, ScanAltPgUp),
    Cursor("Left", ScanLeft, ScanCtrlLeft, ScanAltLeft),
    Cursor("Right", ScanRight, ScanCtrlRight, ScanAltRight),
    Cursor("End", ScanEnd, ScanCtrlEnd, ScanAltEnd),
    Cursor("Down", ScanDown, ScanCtrlDown, ScanAltDown),
    Cursor("PgDn", ScanPgDn, ScanCtrlPgDn, ScanAltPgDn),
    Cursor("Ins", ScanIns, ScanCtrlIns, ScanAltIns),
    Cursor("Del", ScanDel, ScanCtrlDel, ScanAltDel),
    Keypad("KpHome", ScanHome, ScanCtrlHome),
    Keypad("KpUp", ScanUp, ScanCtrlUp),
    Keypad("KpPgUp", ScanPgUp, ScanCtrlPgUp),
    Keypad("KpLeft", ScanLeft, ScanCtrlLeft),
    Keypad("KpRight", ScanRight, ScanCtrlRight),
    Keypad("KpEnd", ScanEnd, ScanCtrlEnd),
    Keypad("KpDown", ScanDown, ScanCtrlDown),
    Keypad("KpPgDn", ScanPgDn, ScanCtrlPgDn),
    Keypad("KpIns", ScanIns, ScanCtrlIns),
    Keypad("KpDel", ScanDel, ScanCtrlDel),
};

}  // namespace

// The order of the tests is the precedence: Ctrl and Shift held together give Held::Ctrl, so F1
// then takes its ctrl code.
Held HeldOf(bool shift, bool ctrl, bool leftAlt) {
  if (leftAlt) return Held::Alt;
  if (ctrl) return Held::Ctrl;
  if (shift) return Held::Shift;
  return Held::None;
}

// The view is of a constant with static lifetime, so it and pointers to its entries stay valid
// throughout the program.
std::span<const NamedKey> NamedKeys() { return Table; }

// Compares the whole name, case included, so "home" does not find Home. An unknown name gives
// nullptr, to be tested before the entry is passed to CodeOf by reference.
const NamedKey* FindNamedKey(std::string_view name) {
  const auto at = std::find_if(Table.begin(), Table.end(), [name](const NamedKey& k) { return k.name == name; });
  return at == Table.end() ? nullptr : &*at;
}

DosCode CodeOf(const NamedKey& key, Held held) {
  switch (held) {
    case Held::None: return key.plain;
    case Held::Shift: return key.shift;
    case Held::Ctrl: return key.ctrl;
    case Held::Alt: return key.alt;
  }
  // Reached only by a value outside the four enumerators; with no default label above, compilers
  // can warn when a new one is left out.
  return None;
}

DosCode ChordCode(char32_t ch, Held held) {
  if (held == Held::Alt) {
    // Kept as an int so that a negative result, meaning no code, is seen before Ext narrows it to
    // a byte.
    const int scan = AltScanOf(ch);
    return scan >= 0 ? Ext(scan) : None;
  }
  if (held == Held::Ctrl) {
    // Capitals are folded first, so Shift or Caps Lock makes no difference: 'C' (67) becomes 'c'
    // (99), and 99 - 97 + 1 gives 3. Results run from 1 to 26.
    if (ch >= U'A' && ch <= U'Z') ch += U'a' - U'A';
    if (ch >= U'a' && ch <= U'z') return Char(static_cast<uint8_t>(ch - U'a' + 1));
  }
  // Held::None and Held::Shift always end here, as does Ctrl with anything but A to Z.
  return None;
}

}  // namespace zv::keys

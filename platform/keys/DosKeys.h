// The DOS key codes both screens deliver and every program reads: a character byte, or 0
// followed by one of these scan codes for an extended key. The SDL key table, the ncurses
// backend, the widgets, the menu, the layouts' Esc watch and the name editor all use these.
#pragma once

#include <cstdint>

namespace zv::dos {

inline constexpr uint8_t KeyExtended = 0;  // the prefix of an extended key
inline constexpr uint8_t KeyBackspace = 8;
inline constexpr uint8_t KeyTab = 9;
inline constexpr uint8_t KeyEnter = 13;
inline constexpr uint8_t KeyEsc = 27;

// Scan codes, sent after a 0.
inline constexpr uint8_t ScanNul = 0x03;  // Ctrl+@ (a character code 0 cannot be told from the prefix)
inline constexpr uint8_t ScanShiftTab = 0x0F;
inline constexpr uint8_t ScanF1 = 0x3B;  // F1..F10 are 0x3B..0x44
inline constexpr uint8_t ScanF2 = 0x3C;
inline constexpr uint8_t ScanF3 = 0x3D;
inline constexpr uint8_t ScanF4 = 0x3E;
inline constexpr uint8_t ScanF5 = 0x3F;
inline constexpr uint8_t ScanF6 = 0x40;
inline constexpr uint8_t ScanF7 = 0x41;
inline constexpr uint8_t ScanF8 = 0x42;
inline constexpr uint8_t ScanF9 = 0x43;
inline constexpr uint8_t ScanF10 = 0x44;
inline constexpr uint8_t ScanF11 = 0x85;
inline constexpr uint8_t ScanF12 = 0x86;
inline constexpr uint8_t ScanHome = 0x47;
inline constexpr uint8_t ScanUp = 0x48;
inline constexpr uint8_t ScanPgUp = 0x49;
inline constexpr uint8_t ScanLeft = 0x4B;
inline constexpr uint8_t ScanCentre = 0x4C;
inline constexpr uint8_t ScanRight = 0x4D;
inline constexpr uint8_t ScanEnd = 0x4F;
inline constexpr uint8_t ScanDown = 0x50;
inline constexpr uint8_t ScanPgDn = 0x51;
inline constexpr uint8_t ScanIns = 0x52;
inline constexpr uint8_t ScanDel = 0x53;

// The function keys with Shift, Ctrl and Alt: each a block of ten from F1, F11 and F12 apart.
inline constexpr uint8_t ScanShiftF1 = 0x54;  // Shift+F2 is 0x55
inline constexpr uint8_t ScanCtrlF1 = 0x5E;   // Ctrl+F2 is 0x5F
inline constexpr uint8_t ScanAltF1 = 0x68;    // Alt+F2 is 0x69
inline constexpr uint8_t ScanShiftF11 = 0x87;
inline constexpr uint8_t ScanShiftF12 = 0x88;
inline constexpr uint8_t ScanCtrlF11 = 0x89;
inline constexpr uint8_t ScanCtrlF12 = 0x8A;
inline constexpr uint8_t ScanAltF11 = 0x8B;
inline constexpr uint8_t ScanAltF12 = 0x8C;

// The cursor block with Ctrl.
inline constexpr uint8_t ScanCtrlLeft = 0x73;
inline constexpr uint8_t ScanCtrlRight = 0x74;
inline constexpr uint8_t ScanCtrlEnd = 0x75;
inline constexpr uint8_t ScanCtrlPgDn = 0x76;
inline constexpr uint8_t ScanCtrlHome = 0x77;
inline constexpr uint8_t ScanCtrlPgUp = 0x84;
inline constexpr uint8_t ScanCtrlUp = 0x8D;
inline constexpr uint8_t ScanCtrlDown = 0x91;
inline constexpr uint8_t ScanCtrlIns = 0x92;
inline constexpr uint8_t ScanCtrlDel = 0x93;
inline constexpr uint8_t ScanCtrlTab = 0x94;

// The cursor block and the control keys with Alt.
inline constexpr uint8_t ScanAltHome = 0x97;
inline constexpr uint8_t ScanAltUp = 0x98;
inline constexpr uint8_t ScanAltPgUp = 0x99;
inline constexpr uint8_t ScanAltLeft = 0x9B;
inline constexpr uint8_t ScanAltRight = 0x9D;
inline constexpr uint8_t ScanAltEnd = 0x9F;
inline constexpr uint8_t ScanAltDown = 0xA0;
inline constexpr uint8_t ScanAltPgDn = 0xA1;
inline constexpr uint8_t ScanAltIns = 0xA2;
inline constexpr uint8_t ScanAltDel = 0xA3;
inline constexpr uint8_t ScanAltTab = 0xA5;
inline constexpr uint8_t ScanAltEsc = 0x01;
inline constexpr uint8_t ScanAltBackspace = 0x0E;
inline constexpr uint8_t ScanAltEnter = 0x1C;

// Alt with a letter or a digit: the scan code of that key, a to z and 1 to 0.
inline constexpr uint8_t ScanAltLetter[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,   // a..m
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};  // n..z
inline constexpr uint8_t ScanAlt1 = 0x78;  // Alt+1..Alt+9 are 0x78..0x80, Alt+0 0x81
inline constexpr uint8_t ScanAlt0 = 0x81;

// The scan code of Alt with a letter (either case) or a digit; -1 for other characters.
constexpr int AltScanOf(char32_t ch) {
  if (ch >= U'A' && ch <= U'Z') ch += U'a' - U'A';
  if (ch >= U'a' && ch <= U'z') return ScanAltLetter[ch - U'a'];
  if (ch >= U'1' && ch <= U'9') return ScanAlt1 + static_cast<int>(ch - U'1');
  if (ch == U'0') return ScanAlt0;
  return -1;
}

}  // namespace zv::dos

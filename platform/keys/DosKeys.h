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

}  // namespace zv::dos

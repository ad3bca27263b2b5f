// Seeds of the random generator as every front end takes them: from text (decimal or 0x
// hex), written as text, and from the local clock as the old start-up took it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

// "0x" and eight upper-case hex digits.
std::string FormatSeed(uint32_t seed);

// A 32-bit seed in decimal or with a "0x" (or "0X") prefix in hex; nothing for any other
// text, or a number above 4294967295.
std::optional<uint32_t> ParseSeed(std::string_view text);

// The clock formula: hour * 256 + minute in the low 16 bits, second * 256 + hundredths in the
// high 16 bits.
uint32_t SeedFromClock(int hour, int minute, int second, int hundredths);

// SeedFromClock of the local time now.
uint32_t SeedFromLocalClock();

// The seed a run takes: the clock when no text is given (or it is empty), else the text
// parsed; nothing for text that is no seed, so each caller words its own message.
std::optional<uint32_t> SeedOrClock(std::optional<std::string_view> text);

}  // namespace zv

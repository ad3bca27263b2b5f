// Seeds from text, as text and from the local clock.
#include "common/Seeds.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace zv {

// Turns a 32-bit seed into text and back, and makes one from the time of day. SeedOrClock picks
// the path: missing or empty text goes to SeedFromLocalClock, which splits the local time for
// SeedFromClock, and other text goes to ParseSeed. What FormatSeed writes, ParseSeed reads back to
// the same value.
std::string FormatSeed(uint32_t seed) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(seed));
  return text;
}

std::optional<uint32_t> ParseSeed(std::string_view text) {
  int base = 10;
  // A bare "0x" is too short for the prefix, stays decimal and fails at the 'x'.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // from_chars would take a sign for base 10; a seed has none.
  if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
  uint32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // from_chars stops at the first character that is no digit, so without the end test "12a" would
  // pass as 12; ec reports a number over 32 bits.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

uint32_t SeedFromClock(int hour, int minute, int second, int hundredths) {
  const uint32_t low = static_cast<uint32_t>(hour * 256 + minute) & 0xFFFFu;
  const uint32_t high = static_cast<uint32_t>(second * 256 + hundredths) & 0xFFFFu;
  // 13:45:30.07 gives low 0x0D2D and high 0x1E07, so the seed is 0x1E070D2D.
  return (high << 16) | low;
}

uint32_t SeedFromLocalClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  const int hundredths = static_cast<int>(now.tv_nsec / 10'000'000);
  return SeedFromClock(local.tm_hour, local.tm_min, local.tm_sec, hundredths);
}

std::optional<uint32_t> SeedOrClock(std::optional<std::string_view> text) {
  if (!text || text->empty()) return SeedFromLocalClock();
  return ParseSeed(*text);
}

}  // namespace zv

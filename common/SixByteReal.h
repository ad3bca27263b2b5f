// The 48-bit real in which a wormhole's instability is stored in memory and in map files:
// exponent byte biased by 129 (0 means 0.0), a 39-bit fraction, least significant byte
// first, and the sign in bit 7 of the last byte.
#pragma once

#include <array>
#include <cstdint>

namespace zv {

struct SixByteReal {
  std::array<uint8_t, 6> Bytes{};

  // Fraction rounded to 39 bits, ties to even, a carry moving into the exponent; a value too
  // small for the format gives 0.0, one too large (or infinite) the largest of its sign, and
  // NaN gives 0.0.
  static SixByteReal FromDouble(double value);
  double ToDouble() const;  // exact: every value of the format is a double

  // The largest value the format holds, about 1.7e38.
  static double Largest();

  friend bool operator==(const SixByteReal&, const SixByteReal&) = default;
};

}  // namespace zv

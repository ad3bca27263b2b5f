// Conversion between double and the 48-bit real, done on the bits so that rounding is exact.
#include "common/SixByteReal.h"

#include <cmath>

namespace zv {

namespace {

constexpr int Bias = 129;
constexpr int FractionBits = 39;
// 2^39 is both one more than the largest fraction and the weight of the implied leading one.
constexpr uint64_t FractionLimit = uint64_t{1} << FractionBits;

SixByteReal Pack(int exponent, uint64_t fraction, bool negative) {
  SixByteReal r;
  r.Bytes[0] = static_cast<uint8_t>(exponent);
  for (int i = 1; i <= 5; ++i) r.Bytes[i] = static_cast<uint8_t>(fraction >> (8 * (i - 1)));
  // The 39 fraction bits leave bit 7 of the last byte free, and the sign goes there.
  r.Bytes[5] = static_cast<uint8_t>((r.Bytes[5] & 0x7F) | (negative ? 0x80 : 0));
  return r;
}

}  // namespace

SixByteReal SixByteReal::FromDouble(double value) {
  // Negative zero compares equal to 0.0 and so loses its sign here.
  if (value == 0.0 || std::isnan(value)) return SixByteReal{};
  const bool negative = std::signbit(value);
  if (std::isinf(value)) return Pack(255, FractionLimit - 1, negative);

  int exp2 = 0;
  const double mantissa = std::frexp(std::fabs(value), &exp2);  // [0.5, 1)
  // 53 significant bits with the leading one at bit 52; drop 13 of the 52 fraction bits.
  const auto bits = static_cast<uint64_t>(std::ldexp(mantissa, 53));
  uint64_t fraction = (bits - (uint64_t{1} << 52)) >> 13;
  const uint64_t rest = bits & 0x1FFF;
  // The 13 dropped bits are worth half a unit at 0x1000; an exact half rounds up only from an odd
  // fraction.
  if (rest > 0x1000 || (rest == 0x1000 && (fraction & 1) != 0)) ++fraction;

  int exponent = exp2 - 1 + Bias;
  if (fraction == FractionLimit) {
    fraction = 0;
    ++exponent;
  }
  // The range tests come after the carry, which can still lift an exponent from 0 to 1 or from 255
  // to 256. Exponent 0 cannot be packed, since it means 0.0.
  if (exponent < 1) return SixByteReal{};
  if (exponent > 255) return Pack(255, FractionLimit - 1, negative);
  return Pack(exponent, fraction, negative);
}

double SixByteReal::ToDouble() const {
  if (Bytes[0] == 0) return 0.0;
  uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | Bytes[i];
  fraction &= FractionLimit - 1;
  // The sum has at most 40 significant bits, so the cast to double loses nothing.
  const double magnitude =
      std::ldexp(static_cast<double>(FractionLimit + fraction), Bytes[0] - Bias - FractionBits);
  return (Bytes[5] & 0x80) != 0 ? -magnitude : magnitude;
}

double SixByteReal::Largest() { return Pack(255, FractionLimit - 1, false).ToDouble(); }

}  // namespace zv

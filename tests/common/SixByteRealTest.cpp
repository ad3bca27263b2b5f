// The 48-bit real: the stated byte patterns, rounding of the fraction and the edges of the
// format.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/SixByteReal.h"

namespace zv {
namespace {

SixByteReal Bytes(std::array<uint8_t, 6> b) { return SixByteReal{b}; }

TEST(SixByteReal, EncodesTheKnownValuesExactly) {
  const struct {
    double value;
    std::array<uint8_t, 6> bytes;
  } cases[] = {
      {0.0, {0, 0, 0, 0, 0, 0}},
      {10.0, {0x84, 0, 0, 0, 0, 0x20}},
      {40.0, {0x86, 0, 0, 0, 0, 0x20}},
      {100.0, {0x87, 0, 0, 0, 0, 0x48}},
      {1.0, {0x81, 0, 0, 0, 0, 0}},
      {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
      {-10.0, {0x84, 0, 0, 0, 0, 0xA0}},
      {0.5, {0x80, 0, 0, 0, 0, 0}},
      {-0.0, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SixByteReal::FromDouble(c.value).Bytes, c.bytes) << c.value;
    EXPECT_EQ(Bytes(c.bytes).ToDouble(), c.value == 0 ? 0.0 : c.value) << c.value;
  }
}

TEST(SixByteReal, RoundTripKeepsValuesWithinTheFraction) {
  for (double v : {0.0, 10.0, 29.9, 40.0, 100.0, 12.3, 0.1, 1e-30, 123456.789, -29.9}) {
    const double back = SixByteReal::FromDouble(v).ToDouble();
    EXPECT_LE(std::fabs(back - v), std::fabs(v) * std::ldexp(1.0, -40)) << v;
  }
}

TEST(SixByteReal, FractionRoundsToNearestWithTiesToEven) {
  const double ulp = std::ldexp(1.0, -39);  // one unit of the fraction at 1.0
  const struct {
    double value;
    uint64_t fraction;
    uint8_t exponent;
  } cases[] = {
      {1 + ulp * 0.5, 0, 0x81},               // tie, even stays
      {1 + ulp * 1.5, 2, 0x81},               // tie, odd goes up
      {1 + ulp * 0.5 + ulp / 64, 1, 0x81},    // above the half
      {1 + ulp * 2.4, 2, 0x81},
      {2 - ulp * 0.5, 0, 0x82},               // carry into the exponent: 2.0
      {2 - ulp * 0.25, 0, 0x82},
  };
  for (const auto& c : cases) {
    const auto r = SixByteReal::FromDouble(c.value);
    uint64_t f = 0;
    for (int i = 5; i >= 1; --i) f = (f << 8) | r.Bytes[i];
    EXPECT_EQ(r.Bytes[0], c.exponent) << c.value;
    EXPECT_EQ(f & ((uint64_t{1} << 39) - 1), c.fraction) << c.value;
  }
}

TEST(SixByteReal, EdgesOfTheFormat) {
  const double smallest = std::ldexp(1.0, -128);
  EXPECT_EQ(SixByteReal::FromDouble(smallest).Bytes, (std::array<uint8_t, 6>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(SixByteReal::FromDouble(smallest / 2).Bytes, (std::array<uint8_t, 6>{}));  // too small
  EXPECT_EQ(SixByteReal::FromDouble(1e-300).Bytes, (std::array<uint8_t, 6>{}));
  EXPECT_EQ(SixByteReal::FromDouble(std::numeric_limits<double>::denorm_min()).Bytes, (std::array<uint8_t, 6>{}));
  // Just below the smallest value, rounding carries it up to the smallest.
  EXPECT_EQ(SixByteReal::FromDouble(smallest * (1 - std::ldexp(1.0, -45))).Bytes[0], 1);
  EXPECT_EQ(SixByteReal::FromDouble(1e300).ToDouble(), SixByteReal::Largest());
  EXPECT_EQ(SixByteReal::FromDouble(-INFINITY).ToDouble(), -SixByteReal::Largest());
  EXPECT_EQ(SixByteReal::FromDouble(NAN).Bytes, (std::array<uint8_t, 6>{}));
  EXPECT_NEAR(SixByteReal::Largest(), 1.7014118346e38, 1e29);
  // An exponent byte of 0 is 0.0 whatever the other bytes hold.
  EXPECT_EQ(Bytes({0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).ToDouble(), 0.0);
  EXPECT_FALSE(std::signbit(Bytes({0, 0, 0, 0, 0, 0x80}).ToDouble()));
}

}  // namespace
}  // namespace zv

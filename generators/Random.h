// The program's one random generator: a 32-bit linear congruential sequence. Each draw
// first replaces the seed s by s * 134775813 + 1 (mod 2^32); Random(n) is then
// (s * n) div 2^32, so Random(0) and Random(1) give 0 and still advance the seed.
#pragma once

#include <cstdint>

namespace zv {

class Random {
 public:
  explicit Random(uint32_t seed = 0) : seed_(seed) {}

  uint32_t operator()(uint32_t n) {
    seed_ = seed_ * 134775813u + 1u;
    return static_cast<uint32_t>((static_cast<uint64_t>(seed_) * n) >> 32);
  }

  uint32_t Seed() const { return seed_; }
  void SetSeed(uint32_t seed) { seed_ = seed; }

 private:
  uint32_t seed_;
};

}  // namespace zv

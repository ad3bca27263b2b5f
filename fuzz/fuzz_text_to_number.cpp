// Fuzzes TextToNumber against a plain reading of the same rules.
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/TextUtil.h"

namespace {

// Checks TextToNumber against a second reader that shares no code with it: each input goes through
// both, and a difference aborts, which the fuzzer reports as a crash. Reference consumes the view
// from the front and applies the sign before one final range test, where TextToNumber caps the
// magnitude as it goes.
int64_t Reference(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  int sign = 1;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    sign = s.front() == '-' ? -1 : 1;
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  }
  if (s.empty()) return 0;
  __extension__ __int128 value = 0;
  for (char c : s) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return 0;
    value = value * base + d;
    // Further digits never make the value smaller, so stopping above 2^40 cannot refuse a valid
    // number, and it keeps long inputs from overflowing.
    if (value > (int64_t{1} << 40)) return 0;
  }
  value *= sign;
  if (value < INT32_MIN || value > INT32_MAX) return 0;
  return static_cast<int64_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The view has no terminating zero and may hold zero bytes; both readers go by its size.
  if (zv::TextToNumber(text) != Reference(text)) std::abort();
  return 0;
}

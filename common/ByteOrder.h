// Little-endian words in byte buffers, so records go to files field by field and never as
// the memory of a struct.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zv {

inline void PutU16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutI16(std::vector<uint8_t>& out, int16_t value) { PutU16(out, static_cast<uint16_t>(value)); }

// The caller checks that offset + 2 lies within bytes.
inline uint16_t GetU16(std::span<const uint8_t> bytes, std::size_t offset) {
  return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline int16_t GetI16(std::span<const uint8_t> bytes, std::size_t offset) {
  return static_cast<int16_t>(GetU16(bytes, offset));
}

}  // namespace zv

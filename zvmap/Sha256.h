// The SHA-256 of bytes as 64 lower-case hex digits, as sha256sum prints it; nettle computes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zv::zvmap {

std::string Sha256Hex(const std::vector<uint8_t>& bytes);

}  // namespace zv::zvmap

// SHA-256 through nettle's sha2 interface.
#include "zvmap/Sha256.h"

#include <nettle/sha2.h>

namespace zv::zvmap {

// Hashes the whole vector in one init, update, digest pass, then spells each digest byte as two
// hex digits.
std::string Sha256Hex(const std::vector<uint8_t>& bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), bytes.data());
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
  static constexpr char Digits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : digest) {
    // High nibble first: 0x3A becomes '3', then 'a'.
    hex.push_back(Digits[b >> 4]);
    hex.push_back(Digits[b & 0x0F]);
  }
  return hex;
}

}  // namespace zv::zvmap

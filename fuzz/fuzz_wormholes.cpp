// Fuzzes WORMHOLE.TXT through the line splitter and the wormhole loop that the game
// directory's reader runs: at most 50 wormholes are kept, and what is kept is written and
// read back to the same wormholes (the instability to its two decimals).
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/TextLines.h"
#include "common/HostFiles.h"
#include "common/HostFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zv::MapData map;
  const int count = zv::ParseWormholeLines(zv::SplitTextLines(std::vector<uint8_t>(data, data + size)), map);
  if (count < 0 || count > zv::MaxWormholes) std::abort();
  map.Header.WormholeCount = static_cast<uint16_t>(count);

  zv::MapData back;
  if (zv::ParseWormholeLines(zv::SplitTextLines(zv::EncodeWormholeFile(map)), back) != count) std::abort();
  for (int k = 1; k <= count; ++k) {
    const auto& a = map.Wormholes[k];
    const auto& b = back.Wormholes[k];
    if (a.X1 != b.X1 || a.Y1 != b.Y1 || a.X2 != b.X2 || a.Y2 != b.Y2 || a.Mass != b.Mass) std::abort();
    const double x = a.Instability.ToDouble();
    const double y = b.Instability.ToDouble();
    if (!(std::fabs(x - y) <= 0.005 + std::fabs(x) * 1e-11)) std::abort();
  }
  return 0;
}

// Start-up defaults of the map header.
#include "common/MapRecord.h"

#include <algorithm>

namespace zv {

void InitMapHeader(MapHeader& header) {
  std::copy_n(MapSignature, header.Signature.size(), header.Signature.begin());
  header.Version = MapVersion;
  for (int r = 1; r <= RaceCount; ++r) header.Homeworld[r] = static_cast<uint16_t>(r);
}

}  // namespace zv

// Fuzzes the JSON map reader: any text is either refused with a path and a reason or read
// as a map whose JSON form reads back as the same map (its names too), and whose map page
// (which draws every planet, homeworld and wormhole of it) can be made.
#include <cstdlib>
#include <string_view>

#include "common/StockNames.h"
#include "zvmap/JsonMap.h"
#include "zvmap/MapPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > zv::zvmap::MaxJsonMapBytes) return 0;
  auto doc = zv::zvmap::DecodeJsonMap(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!doc) {
    if (doc.failure().what.empty() || doc.failure().why.empty()) std::abort();
    return 0;
  }
  const zv::MapHeader& h = doc.value().map.Header;
  if (h.PlanetCount > zv::MaxPlanets || h.WormholeCount > zv::MaxWormholes || h.MapSize == 0) std::abort();
  if (h.PlanetCount > doc.value().planetRecords) std::abort();
  auto again = zv::zvmap::DecodeJsonMap(zv::zvmap::EncodeJsonMap(doc.value()));
  if (!again || !(again.value().map == doc.value().map) || again.value().planetRecords != doc.value().planetRecords ||
      again.value().recipe != doc.value().recipe || again.value().names != doc.value().names) {
    std::abort();
  }
  const zv::zvmap::PageNames names{doc.value().names.value_or(zv::StockNames()), "fuzz"};
  zv::zvmap::PageOptions options;
  options.reach = {100};
  if (zv::zvmap::BuildMapPage(doc.value(), names, options).empty()) std::abort();
  return 0;
}

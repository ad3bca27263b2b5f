// Fuzz target for the PLANET.NM loader: any bytes become a name table (or the stock names),
// and the table is trimmed, listed, edited and checked for duplicates on the in-memory
// console, so that every byte value goes through every path that shows a name.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/PlanetNames.h"
#include "common/StockNames.h"
#include "nameedit/EditorScreen.h"
#include "platform/console/MemoryBackend.h"

using namespace zv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const auto loaded = NamesFromBytes(bytes);
  nameedit::EditorState state;
  state.names = loaded ? *loaded : StockNames();
  state.dir = "/nonexistent-fuzz-dir";
  for (int planet = 1; planet <= NameCount; ++planet) {
    if (TrimName(NameOf(state.names, planet)).size() > NameLength) __builtin_trap();
  }

  con::MemoryBackend keys;
  keys.Key(con::KeyEnter).Key(con::KeyEnter);                          // edit planet 1, keep it
  keys.ExtendedKey(con::ScanEnd).Key(con::KeyEnter).Text("x").Key(con::KeyEnter);
  keys.Key('c').Key(' ');                                              // the duplicate check
  keys.Key('q');
  con::Console console(keys);
  nameedit::BrowseNames(state, console);
  return 0;
}

// A zenovar state over the scripted backend, and the key scripts the editors' dialogs need.
#pragma once

#include <cstdint>
#include <string>

#include "common/MapRecord.h"
#include "platform/graphics/Platform.h"
#include "platform/graphics/ScriptedBackend.h"
#include "zenovar/App.h"

namespace zv::test {

constexpr uint8_t KeyEnter = 13;
constexpr uint8_t KeyEsc = 27;
constexpr uint8_t ScanRight = 0x4D;

struct ScriptedApp {
  gfx::ScriptedBackend backend;
  gfx::Platform platform{backend};
  App app{platform};

  ScriptedApp() {
    InitMapHeader(app.map.Header);
    app.map.Header.MapSize = 2000;
  }

  // Empties a number field and types value into it.
  ScriptedApp& Number(int value) {
    backend.Key(KeyEsc).Text(std::to_string(value)).Key(KeyEnter);
    return *this;
  }
  // Picks option choice (1-based) of a choice field.
  ScriptedApp& Choice(int choice) {
    for (int i = 1; i < choice; ++i) backend.ExtendedKey(ScanRight);
    backend.Key(KeyEnter);
    return *this;
  }
  ScriptedApp& Answer(const std::string& text) {
    backend.Text(text).Key(KeyEnter);
    return *this;
  }
};

// Eleven planets in use, the homeworlds 1 to 11 in a row near the top edge, all other slots
// (0, 0): the planet check then balances the sums in the spare slots alone and leaves
// planets 1 to 11 where the editors put them.
inline void UseElevenPlanetMap(MapData& map) {
  map.Header.PlanetCount = RaceCount;
  for (int n = 1; n <= RaceCount; ++n) {
    map.Header.Homeworld[n] = static_cast<uint16_t>(n);
    map.Planets[n] = {static_cast<uint16_t>(1050 + 150 * n), 2990, 0};
  }
}

}  // namespace zv::test

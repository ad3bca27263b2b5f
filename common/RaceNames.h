// The eleven race names as the window's side panel shows them; the fairness report names the
// races the same way.
#pragma once

#include <array>
#include <string_view>

#include "common/MapRecord.h"

namespace zv {

// Race r (1..11) is RaceNames[r - 1].
inline constexpr std::array<std::string_view, RaceCount> RaceNames = {
    "United Federation", "Gorn", "Romulan Empire", "Klingon Empire", "Orion Bands", "Borg",
    "Tholians", "Galactic Empire", "Cylons", "Rebel Alliance", "Lost Colonies"};

// The name of race 1..11; empty for any other number.
constexpr std::string_view RaceName(int race) {
  return race >= 1 && race <= RaceCount ? RaceNames[static_cast<std::size_t>(race - 1)] : std::string_view();
}

}  // namespace zv

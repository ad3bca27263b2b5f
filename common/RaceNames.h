// The eleven race names as the window's side panel shows them, indexed by race 1 to 11;
// the fairness report names the races the same way.
#pragma once

#include <array>
#include <string_view>

#include "common/MapRecord.h"

namespace zv {

inline constexpr std::array<std::string_view, RaceCount + 1> RaceNames = {
    "",  // races are numbered from 1
    "United Federation", "Gorn", "Romulan Empire", "Klingon Empire", "Orion Bands", "Borg",
    "Tholians", "Galactic Empire", "Cylons", "Rebel Alliance", "Lost Colonies",
};

}  // namespace zv

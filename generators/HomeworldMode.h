// Old Style's three arrangements of the homeworlds: the numbers its choice field gives, the
// short names a table answer may use, and the labels the window shows (the spaces belong to
// them).
#pragma once

#include <array>
#include <cstdint>

#include "generators/Questions.h"

namespace zv {

enum class HomeworldMode : uint16_t { Circle = 1, Random = 2, Symmetrical = 3 };

inline constexpr std::array<ChoiceOption, 3> HomeworldModeOptions = {
    {{"circle", "in a circle"}, {"random", "random     "}, {"symmetrical", "symmetrical"}}};

}  // namespace zv

// The --reach option of report and search: a comma-separated list of distances, each the R
// of a reach-R measure.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <vector>

namespace zv::zvmap {

void AddReachOption(CLI::App& command, std::vector<uint32_t>& reach);
// A distance given twice is measured once, at its first place.
std::vector<uint32_t> DistinctReach(const std::vector<uint32_t>& reach);

}  // namespace zv::zvmap

// The options of the repair, shared by rebalance and search --rebalance: --radius and
// --budget, and how they are given again on a reproducing line.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

#include "analysis/Rebalance.h"
#include "zvmap/ScoringOptions.h"

namespace zv::zvmap {

struct RebalanceText {
  uint32_t radius = fair::RebalanceOptions{}.radius;
  uint64_t budget = fair::RebalanceOptions::DefaultBudget();
};

void AddRepairOptions(CLI::App& command, RebalanceText& text);
fair::RebalanceOptions RepairOptions(const RebalanceText& text, const Scoring& scoring);
// "--radius 150 --budget 4000 --by near-territory,safe-300 --margin 1.25 --near 150,350"
std::string RepairOptionsText(const fair::RebalanceOptions& options);

}  // namespace zv::zvmap

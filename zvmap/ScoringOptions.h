// The options of report, search and rebalance that say how a map is scored: --by (the
// measures of the score), --margin (of safe-R) and --near (near-territory's two distances).
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/Measures.h"
#include "zvmap/Outcome.h"

namespace zv::zvmap {

struct ScoringText {
  std::string by = fair::MeasureListText(fair::DefaultScore());
  std::string margin = fair::MeasureSettings{}.MarginText();
  std::vector<uint32_t> near = {fair::MeasureSettings::DefaultNearFull(), fair::MeasureSettings::DefaultNearZero()};
};

struct Scoring {
  std::vector<fair::MeasureId> by;
  fair::MeasureSettings settings;
};

void AddScoringOptions(CLI::App& command, ScoringText& text);
// The options checked; a usage failure names the option.
Result<Scoring> ParseScoring(const std::string& command, const ScoringText& text);
// The options as they are given again: "--by near-territory,safe-300 --margin 1.25 --near 150,350".
std::string ScoringOptionsText(const Scoring& scoring);

}  // namespace zv::zvmap

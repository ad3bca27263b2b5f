// A layout with its answers as the generation function of the seed search: each seed's
// headless run, its map and the line that makes it again; a run that stops at the batch
// budget is reported as stopped, a refused answer as a failure.
#pragma once

#include <cstdint>

#include "analysis/SeedSearch.h"
#include "generators/GeneratorCore.h"

namespace zv::zvmap {

// The layout and answers must outlive the function.
fair::GenerateSeed SeedRunsOf(const LayoutInfo& layout, const Answers& answers);

}  // namespace zv::zvmap

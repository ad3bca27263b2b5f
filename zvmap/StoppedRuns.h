// The runs of a search that stopped at the batch budget, counted loop by loop, and the
// advice a search gives when more than a tenth of its runs stopped: which loop stopped them
// and which answers to change.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "analysis/SeedSearch.h"
#include "generators/GeneratorCore.h"

namespace zv::zvmap {

class StoppedRuns {
 public:
  // The same runs, each stopped one counted; safe from the search's threads.
  fair::GenerateSeed Counting(fair::GenerateSeed runs);

  // "612 of 1000 runs stopped at the batch budget in homeworld-placement ...: lower ..." when more than
  // a tenth of the runs stopped.
  std::optional<std::string> Advice(const LayoutInfo& layout, uint64_t runs) const;

 private:
  static constexpr std::size_t Loops = 3;  // homeworld placement, fine steps on X and on Y
  std::shared_ptr<std::array<std::atomic<uint64_t>, Loops>> counts_ =
      std::make_shared<std::array<std::atomic<uint64_t>, Loops>>();
};

}  // namespace zv::zvmap

// Progress for a run without a screen: nothing is drawn and nothing waits; the messages are
// kept, and in place of the user's Esc each endless loop has a budget of passes. A loop that
// runs past it ends the run with an error instead of the fallback an Esc would take, so no
// map ever depends on the budget.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generators/Generation.h"

namespace zv {

// Passes each endless loop may make in one run. The figures the layouts reach when the map
// allows an end are printed by bench/endless_loops; these lie far above them.
struct StepBudget {
  uint64_t HomeworldPlacement = 20'000'000;
  uint64_t FineSteps = 20'000'000;
};

struct BatchMessage {
  std::string Line1;
  std::string Line2;
};

class BatchProgress : public Progress {
 public:
  explicit BatchProgress(const StepBudget& budget = {}) : budget_(budget) {}

  void Open(std::string_view) override {}
  void Step(int32_t, int32_t) override {}
  void Close() override {}
  void Message(std::string_view line1, std::string_view line2) override;
  void ShowMap() override {}
  Poll Ask(EndlessLoop loop) override;

  const std::vector<BatchMessage>& Messages() const { return messages_; }
  // The loop that ran past its budget, if one did.
  std::optional<EndlessLoop> Exceeded() const { return exceeded_; }
  // What a person reads about it: the loop, the budget and why the loop could not end.
  std::string ExceededReason() const;
  // Passes a loop made in this run.
  uint64_t Passes(EndlessLoop loop) const { return passes_[static_cast<std::size_t>(loop)]; }

 private:
  uint64_t BudgetOf(EndlessLoop loop) const;

  StepBudget budget_;
  std::array<uint64_t, 3> passes_{};
  std::optional<EndlessLoop> exceeded_;
  std::vector<BatchMessage> messages_;
};

}  // namespace zv

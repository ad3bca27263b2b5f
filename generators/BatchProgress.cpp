// The counting progress of runs without a screen.
#include "generators/BatchProgress.h"

namespace zv {

// Counts each endless loop's passes against a budget and answers every poll from that count, so a
// run ends by itself with nobody there to stop it. The first loop to overrun is remembered, and
// the reason text is built from it afterwards.
std::string_view LoopName(EndlessLoop loop) {
  switch (loop) {
    case EndlessLoop::HomeworldPlacement: return "homeworld-placement";
    case EndlessLoop::FineStepsX: return "fine-steps-x";
    case EndlessLoop::FineStepsY: return "fine-steps-y";
  }
  return "unknown";
}

void BatchProgress::Message(std::string_view line1, std::string_view line2) {
  messages_.push_back({std::string(line1), std::string(line2)});
}

uint64_t BatchProgress::BudgetOf(EndlessLoop loop) const {
  return loop == EndlessLoop::HomeworldPlacement ? budget_.HomeworldPlacement : budget_.FineSteps;
}

Poll BatchProgress::Ask(EndlessLoop loop) {
  // The enum value is the index, so passes_ needs a slot for every EndlessLoop.
  uint64_t& passes = passes_[static_cast<std::size_t>(loop)];
  // Counted before comparing: with a budget of 3, calls one to three give Go and the fourth
  // OverBudget.
  if (++passes <= BudgetOf(loop)) return Poll::Go;
  if (!exceeded_) exceeded_ = loop;
  return Poll::OverBudget;
}

std::string BatchProgress::ExceededReason() const {
  if (!exceeded_) return {};
  const std::string head = std::string(LoopName(*exceeded_)) + ": " + std::to_string(BudgetOf(*exceeded_));
  if (*exceeded_ == EndlessLoop::HomeworldPlacement)
    return head + " passes without room for all eleven homeworlds (the distances are too large for the map)";
  return head + " steps without reaching the target sum (too few planets inside the map square to move)";
}

}  // namespace zv

// --radius and --budget of the repair, and the repair's options as a command line.
#include "zvmap/Rebalancing.h"

#include "zvmap/HelpFormat.h"

namespace zv::zvmap {

// Binds --radius and --budget, joins their values with an already checked Scoring into
// fair::RebalanceOptions, and turns such options back into command line text. Ranges are checked
// while parsing, so RepairOptions only copies.
void AddRepairOptions(CLI::App& command, RebalanceText& text) {
  command.add_option("--radius", text.radius, "how far a homeworld may move from its place")
      ->check(InRange(0, fair::MaxRebalanceRadius))
      ->default_str(std::to_string(fair::RebalanceOptions{}.radius))
      ->type_name("R");
  command.add_option("--budget", text.budget, "how many scores the repair may work out")
      ->check(InRange(1, static_cast<int64_t>(fair::MaxRebalanceBudget)))
      ->default_str(std::to_string(fair::RebalanceOptions::DefaultBudget()))
      ->type_name("N");
}

fair::RebalanceOptions RepairOptions(const RebalanceText& text, const Scoring& scoring) {
  fair::RebalanceOptions o;
  o.radius = text.radius;
  o.budget = text.budget;
  o.by = scoring.by;
  o.settings = scoring.settings;
  return o;
}

std::string RepairOptionsText(const fair::RebalanceOptions& o) {
  // Values equal to the defaults are written as well, so the text does not depend on what the
  // defaults are.
  return "--radius " + std::to_string(o.radius) + " --budget " + std::to_string(o.budget) + " " +
         ScoringOptionsText({o.by, o.settings});
}

}  // namespace zv::zvmap

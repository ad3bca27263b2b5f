// The --reach list: whole distances from 0 to the largest reach, given once, in order.
#include "zvmap/ReachOption.h"

#include <algorithm>
#include <string>

#include "analysis/Measures.h"
#include "zvmap/HelpFormat.h"

namespace zv::zvmap {

// Registers the --reach option, which fills the caller's vector with 1 to 32 range-checked
// distances, and drops repeats from such a list in a separate step.
void AddReachOption(CLI::App& command, std::vector<uint32_t>& reach) {
  command.add_option("--reach", reach, "distances R of the reach-R measures, each 0.." + std::to_string(fair::MaxReach) +
                         ", as a list (default 100,200)")
      ->delimiter(',')
      ->check(InRange(0, fair::MaxReach))
      ->expected(1, 32)
      ->default_str("200,300")
      ->type_name("LIST");
}

std::vector<uint32_t> DistinctReach(const std::vector<uint32_t>& reach) {
  std::vector<uint32_t> distinct;
  // The search through the list so far keeps the order given: 300,100,300 becomes 300,100. An
  // empty list stays empty.
  for (uint32_t r : reach)
    if (std::find(distinct.begin(), distinct.end(), r) == distinct.end()) distinct.push_back(r);
  return distinct;
}

}  // namespace zv::zvmap

// The generator core for front ends: the seven layouts by stable name, with their menu
// labels and dialog fields, and one call that runs a whole generation without a screen.
// A run shares nothing with another, so runs may go on side by side on many threads.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/MapRecord.h"
#include "generators/BatchProgress.h"
#include "generators/Generation.h"
#include "generators/Generators.h"
#include "generators/Questions.h"

namespace zv {

struct LayoutInfo {
  std::string_view Name;       // "circle-of-galaxies"
  std::string_view MenuLabel;  // "Circle of Galaxies", as the Layout tab shows it
  Layout Run;
  FieldList Fields;
};

// The seven layouts in the order of the Layout tab.
std::span<const LayoutInfo> Layouts();
const LayoutInfo* FindLayout(std::string_view name);

// One line about a field: name, label, range and first value, and when it is asked, e.g.
// "homeworld-radius  \"homeworld radius\"  100..size-of-map / 2 - 100  first 500  when homeworlds = circle".
std::string DescribeField(const Field& field);

struct GenerationResult {
  Outcome Status = Outcome::Finished;
  std::string Error;                  // BadAnswer or OverBudget: what a person reads
  std::optional<EndlessLoop> Loop;    // OverBudget: the loop that ran past its budget
  StoredValues Values;                // every field asked, in order, with what it stored
  std::vector<std::string> Unasked;   // answers no field asked for (Old Style's other mode)
  std::vector<BatchMessage> Messages;  // what the window would have shown inside the run
  bool Ok() const { return Status == Outcome::Finished; }
};

// A whole generation into map from the seed and the answers (a field without an answer takes
// its first value). The header keeps what the layout does not set. An answer naming no field
// of the layout is a BadAnswer before anything runs.
GenerationResult GenerateMap(const LayoutInfo& layout, uint32_t seed, const Answers& answers, MapData& map,
                             const StepBudget& budget = {});

}  // namespace zv

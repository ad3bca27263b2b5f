// --by, --margin and --near: read as text and checked here, so that each error names its
// option in the program's own words.
#include "zvmap/ScoringOptions.h"

#include "zvmap/HelpFormat.h"

namespace zv::zvmap {

// Binds the scoring options as raw text, checks them in ParseScoring, and writes a checked Scoring
// back as options. Only --near is range-checked by the parser; the measure list and margin stay
// strings until ParseScoring, which stops at the first error.
void AddScoringOptions(CLI::App& command, ScoringText& text) {
  command.add_option("--by", text.by, "the measures of the score, as a list; the score is the lowest of their balances")
      ->default_str(fair::MeasureListText(fair::DefaultScore()))
      ->type_name("LIST");
  command.add_option("--margin", text.margin, "safe-R: how much nearer than any other homeworld, 1.00..10.00")
      ->default_str(fair::MeasureSettings{}.MarginText())
      ->type_name("M");
  // The comma splits one argument into two values, and the range check applies to each by itself.
  // Their order is checked in ParseScoring.
  command.add_option("--near", text.near, "near-territory: full weight up to R1, none from R2")
      ->delimiter(',')
      ->expected(2)
      ->check(InRange(0, fair::MaxReach))
      ->default_str(std::to_string(fair::MeasureSettings::DefaultNearFull()) + "," +
                    std::to_string(fair::MeasureSettings::DefaultNearZero()))
      ->type_name("R1,R2");
}

Result<Scoring> ParseScoring(const std::string& command, const ScoringText& text) {
  Scoring scoring;
  std::string error;
  const auto by = fair::ParseMeasureList(text.by, error);
  if (!by) return UsageFailure(command + " --by", error);
  if (by->size() > fair::MaxScoreMeasures)
    return UsageFailure(command + " --by", "at most " + std::to_string(fair::MaxScoreMeasures) + " measures");
  scoring.by = *by;
  const auto margin = fair::ParseMargin(text.margin);
  if (!margin) return UsageFailure(command + " --margin", text.margin + " is not a margin from 1.00 to 10.00 with at most two decimals");
  // The margin is kept as a fraction of two numbers, not as a rounded decimal.
  scoring.settings.marginNum = margin->first;
  scoring.settings.marginDen = margin->second;
  // The size is tested first, so the indexing is valid. Equal distances are refused too: 150,150
  // fails, 150,151 passes.
  if (text.near.size() != 2 || text.near[0] >= text.near[1])
    return UsageFailure(command + " --near", "R1,R2 with R1 below R2");
  scoring.settings.nearFull = text.near[0];
  scoring.settings.nearZero = text.near[1];
  return scoring;
}

std::string ScoringOptionsText(const Scoring& s) {
  return "--by " + fair::MeasureListText(s.by) + " --margin " + s.settings.MarginText() + " --near " +
         std::to_string(s.settings.nearFull) + "," + std::to_string(s.settings.nearZero);
}

}  // namespace zv::zvmap

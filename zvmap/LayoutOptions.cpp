// The layouts as commands with one option a dialog field, and the seed and failures of a run.
#include "zvmap/LayoutOptions.h"

#include "common/GenerationRecipe.h"

namespace zv::zvmap {

namespace {

// "\"#planets\", 100..500, first 500", or for a choice "\"homeworlds\": circle | random |
// symmetrical (or 1..3), first circle", and when the field is asked.
std::string FieldHelp(const Field& field) {
  std::string help = "\"" + std::string(field.Label) + "\": ";
  if (field.Type == Field::Kind::Choice) {
    for (std::size_t i = 0; i < field.Options.size(); ++i) help += (i ? " | " : "") + std::string(field.Options[i].Name);
    // Options are shown by name but counted from 1, so the third name can also be given as 3.
    // Options[0] is read unconditionally, so a choice field needs at least one option.
    help += " (or 1.." + std::to_string(field.Options.size()) + "), first " + std::string(field.Options[0].Name);
  } else {
    help += field.Min.Describe() + ".." + field.Max.Describe() + ", first " + field.First.Describe();
  }
  if (!field.AskedWhen.empty()) help += "; asked when " + std::string(field.AskedWhen);
  return help;
}

// "circle|random|symmetrical": what --help shows as the value, and completion offers.
std::string ChoiceNames(const Field& field) {
  std::string names;
  for (const ChoiceOption& option : field.Options) names += (names.empty() ? "" : "|") + std::string(option.Name);
  return names;
}

// Returns a pointer into the layout's own field list, or null for a name it does not hold;
// RunFailure copes with the null.
const Field* FieldNamed(const LayoutInfo& layout, std::string_view name) {
  for (const Field* field : layout.Fields)
    if (field->Name == name) return field;
  return nullptr;
}

}  // namespace

// Each option's callback holds its own copy of the shared pointer, so the answers live as long as
// the command does. An option that is not given leaves no entry in the map.
CLI::App* AddLayoutCommand(CLI::App& parent, const LayoutInfo& layout, const std::shared_ptr<Answers>& answers) {
  CLI::App* command = parent.add_subcommand(std::string(layout.Name), "the layout \"" + std::string(layout.MenuLabel) + "\"");
  command->group(LayoutsGroup);
  for (const Field* field : layout.Fields) {
    // Copied by value into the callback, which runs at parse time, after this turn of the loop has
    // ended.
    const std::string name(field->Name);
    command
        ->add_option_function<std::string>(
            "--" + name, [answers, name](const std::string& value) { (*answers)[name] = value; }, FieldHelp(*field))
        ->type_name(field->Type == Field::Kind::Choice ? ChoiceNames(*field) : "N");
  }
  return command;
}

Result<uint32_t> SeedOption(const std::optional<std::string>& text) {
  const auto seed = SeedOrClock(text ? std::optional<std::string_view>(*text) : std::nullopt);
  // Reading *text here relies on SeedOrClock giving a seed whenever it is passed nullopt.
  if (!seed) return UsageFailure("--seed", "\"" + *text + "\" is not a 32-bit number in decimal or 0x hex");
  return *seed;
}

Status RunFailure(const LayoutInfo& layout, const GenerationResult& result) {
  if (result.Status == Outcome::BadAnswer) {
    // The core names the field first: "planets: 600 is outside the range 100..500".
    const auto colon = result.Error.find(": ");
    // Without a field prefix there is no option to blame, so the layout's name stands in.
    if (colon == std::string::npos) return UsageFailure(std::string(layout.Name), result.Error);
    // In "planets: 600 is outside the range 100..500" the colon is at 7, giving "--planets" and
    // the text from 9 on.
    return UsageFailure("--" + result.Error.substr(0, colon), result.Error.substr(colon + 2));
  }
  if (result.Status == Outcome::OverBudget) {
    return Failure{"generate " + std::string(layout.Name), "the run does not end: " + result.Error};
  }
  if (result.Status == Outcome::UserBreak) return Failure{"generate " + std::string(layout.Name), "the run was broken off"};
  // Returns in its first turn, so one unasked option is reported at a time.
  for (const std::string& name : result.Unasked) {
    const Field* field = FieldNamed(layout, name);
    const std::string when = field != nullptr && !field->AskedWhen.empty() ? " (asked when " + std::string(field->AskedWhen) + ")" : "";
    return UsageFailure("--" + name, "these answers do not ask it" + when);
  }
  return Ok();
}

}  // namespace zv::zvmap

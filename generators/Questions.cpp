// Asking a field with its bounds worked out, and the answers from a table.
#include "generators/Questions.h"

#include <algorithm>
#include <charconv>

#include "common/GenerationRecipe.h"

namespace zv {

// Turns a field description into one stored value. Questions::Ask works out the bounds from the
// values stored so far, lets the virtual AskNumber or AskChoice get the answer, and appends it to
// the store that later bounds read. TableQuestions takes answers from text: a missing one gives
// the default, and a refused one gives it too but also records an error, so the layout can run on.
int32_t StoredValues::Get(std::string_view name) const {
  for (const StoredValue& v : values_)
    if (v.Name == name) return v.Value;
  return 0;
}

std::string StoredValues::AsOptions() const {
  std::string line;
  for (const StoredValue& v : values_) {
    if (!line.empty()) line += ' ';
    line += OptionText(v.Name, v.Option.empty() ? std::to_string(v.Value) : std::string(v.Option));
  }
  return line;
}

uint16_t StoredNumber(int64_t typed, int32_t min, int32_t max) {
  // The maximum is applied last so that it wins when the range is empty, where std::clamp would be
  // undefined: 70 in 100..50 rises to 100, then drops to 50.
  return static_cast<uint16_t>(std::min<int64_t>(std::max<int64_t>(typed, min), max));
}

uint16_t Questions::Ask(const Field& field) {
  if (field.Type == Field::Kind::Choice) {
    const uint16_t choice = AskChoice(field);
    // A choice outside the options gets no option name, and AsOptions then writes its number.
    const std::string_view option =
        choice >= 1 && choice <= field.Options.size() ? field.Options[choice - 1].Name : std::string_view{};
    stored_.Add({field.Name, choice, option});
    return choice;
  }
  // Worked out before this field is stored, so a bound can read only fields asked earlier; a name
  // not yet stored reads as 0.
  const int32_t min = field.Min.Value(stored_);
  const int32_t max = field.Max.Value(stored_);
  const int32_t first = field.First.Value(stored_);
  const uint16_t value = AskNumber(field, min, max, first);
  stored_.Add({field.Name, value, {}});
  return value;
}

namespace {

// A whole number without sign or other characters; false for anything else.
bool ParseNumber(std::string_view text, int64_t& value) {
  // Nine characters always fit the value, and leading zeros count towards them. from_chars stops
  // at the first character it cannot use, so the end test refuses "12a".
  if (text.empty() || text.size() > 9) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && value >= 0;
}

std::string Range(int32_t min, int32_t max) { return std::to_string(min) + ".." + std::to_string(max); }

}  // namespace

// The pointer leads into the caller's table, which must outlive this object.
const std::string* TableQuestions::AnswerFor(const Field& field) {
  // Noted even when the table has no answer; Unasked compares the table with this list.
  asked_.push_back(field.Name);
  const auto it = answers_.find(field.Name);
  return it == answers_.end() ? nullptr : &it->second;
}

void TableQuestions::Fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

uint16_t TableQuestions::AskNumber(const Field& field, int32_t min, int32_t max, int32_t first) {
  const uint16_t enter = StoredNumber(first, min, max);
  const std::string* answer = AnswerFor(field);
  if (answer == nullptr) return enter;
  int64_t value = 0;
  if (!ParseNumber(*answer, value)) {
    Fail(std::string(field.Name) + ": \"" + *answer + "\" is not a whole number");
    return enter;
  }
  if (max < min) {
    // The window stores the maximum whatever is typed: that one value is the answer.
    if (value == max) return enter;
    Fail(std::string(field.Name) + ": " + *answer + " is outside the range " + Range(min, max) +
         ", which allows only " + std::to_string(max));
    return enter;
  }
  if (value < min || value > max) {
    Fail(std::string(field.Name) + ": " + *answer + " is outside the range " + Range(min, max));
    return enter;
  }
  return static_cast<uint16_t>(value);
}

uint16_t TableQuestions::AskChoice(const Field& field) {
  const std::string* answer = AnswerFor(field);
  if (answer == nullptr) return 1;
  // Names are tried before numbers, so an option named with a digit would win over the option at
  // that position.
  for (std::size_t i = 0; i < field.Options.size(); ++i)
    if (field.Options[i].Name == *answer) return static_cast<uint16_t>(i + 1);
  int64_t value = 0;
  const auto count = static_cast<int64_t>(field.Options.size());
  if (ParseNumber(*answer, value) && value >= 1 && value <= count) return static_cast<uint16_t>(value);
  std::string names;
  for (const ChoiceOption& option : field.Options) {
    if (!names.empty()) names += ", ";
    names += option.Name;
  }
  Fail(std::string(field.Name) + ": \"" + *answer + "\" is none of " + names + " (or 1.." + std::to_string(count) +
       ")");
  return 1;
}

std::vector<std::string> TableQuestions::Unasked() const {
  std::vector<std::string> names;
  for (const auto& [name, value] : answers_)
    if (std::find(asked_.begin(), asked_.end(), name) == asked_.end()) names.push_back(name);
  return names;
}

}  // namespace zv

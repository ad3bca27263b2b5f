// The dialog fields of the layouts, described once, and what answers them: a field knows its
// stable name, its label, its bounds and first value (as numbers, or worked out from the
// answers before it) and when it is asked; `Questions` stores one value per field asked and
// keeps them, in order, for whoever wants to repeat the run.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// One value a field stored. A choice also keeps the short name of its option.
struct StoredValue {
  std::string_view Name;
  uint16_t Value = 0;
  std::string_view Option;
};

class StoredValues {
 public:
  void Add(StoredValue value) { values_.push_back(value); }
  // The value a field stored; 0 when it was not asked.
  int32_t Get(std::string_view name) const;
  const std::vector<StoredValue>& All() const { return values_; }
  // "--planets 500 --map-radius 1000 ...": the values as the options that repeat them.
  std::string AsOptions() const;

 private:
  std::vector<StoredValue> values_;
};

// A bound or first value: a number, or an expression of earlier fields with its text.
struct Bound {
  using Rule = int32_t (*)(const StoredValues&);
  constexpr Bound(int32_t constant) : Constant(constant) {}  // NOLINT: a number is a bound
  constexpr Bound(std::string_view text, Rule rule) : Text(text), Of(rule) {}
  int32_t Value(const StoredValues& earlier) const { return Of != nullptr ? Of(earlier) : Constant; }
  std::string Describe() const { return Of != nullptr ? std::string(Text) : std::to_string(Constant); }

  int32_t Constant = 0;
  std::string_view Text;
  Rule Of = nullptr;
};

struct ChoiceOption {
  std::string_view Name;   // "circle": what a table answer may give instead of the number
  std::string_view Label;  // "in a circle": what the window shows
};

struct Field {
  enum class Kind { Number, Choice };
  Kind Type = Kind::Number;
  std::string_view Name;   // "map-radius": stable, the same in every front end
  std::string_view Label;  // "map radius": the window's label
  Bound Min = 0;           // a choice: 1 to the number of options, first 1
  Bound Max = 0;
  Bound First = 0;
  std::span<const ChoiceOption> Options;
  std::string_view AskedWhen;  // empty: always; otherwise the condition, as text
};

constexpr Field NumberField(std::string_view name, std::string_view label, Bound min, Bound max, Bound first,
                            std::string_view askedWhen = {}) {
  return {Field::Kind::Number, name, label, min, max, first, {}, askedWhen};
}

constexpr Field ChoiceField(std::string_view name, std::string_view label, std::span<const ChoiceOption> options) {
  return {Field::Kind::Choice, name, label, 1, static_cast<int32_t>(options.size()), 1, options, {}};
}

// What the window stores for a number typed into a field of that range: the number held
// at the bounds, the maximum winning when the range is empty.
uint16_t StoredNumber(int64_t typed, int32_t min, int32_t max);

class Questions {
 public:
  virtual ~Questions() = default;
  // Asks the field with its bounds worked out from the values stored so far, stores the
  // value and returns it. A choice gives 1 to the number of options.
  uint16_t Ask(const Field& field);
  // The dialog is over (the window clears the strip).
  virtual void Close() = 0;
  // True once an answer could not be taken; the run then stops after the layout.
  virtual bool Failed() const { return false; }
  const StoredValues& Stored() const { return stored_; }

 protected:
  virtual uint16_t AskNumber(const Field& field, int32_t min, int32_t max, int32_t first) = 0;
  virtual uint16_t AskChoice(const Field& field) = 0;

 private:
  StoredValues stored_;
};

// Answers by field name, as text: a number, or for a choice the option's short name or
// number.
using Answers = std::map<std::string, std::string, std::less<>>;

// Answers from a table. A field without an answer stores what Enter stores in the window
// (the first value, held at the bounds). An answer the window could not store is an error
// that names the field, the value and the range; the field then stores what Enter stores.
class TableQuestions : public Questions {
 public:
  explicit TableQuestions(const Answers& answers) : answers_(answers) {}
  void Close() override {}
  bool Failed() const override { return !error_.empty(); }
  // The first error, empty when every answer was taken.
  const std::string& Error() const { return error_; }
  // Names of answers no field asked for.
  std::vector<std::string> Unasked() const;

 protected:
  uint16_t AskNumber(const Field& field, int32_t min, int32_t max, int32_t first) override;
  uint16_t AskChoice(const Field& field) override;

 private:
  const std::string* AnswerFor(const Field& field);
  void Fail(std::string message);

  const Answers& answers_;
  std::vector<std::string_view> asked_;
  std::string error_;
};

}  // namespace zv

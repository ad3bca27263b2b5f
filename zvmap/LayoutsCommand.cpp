// zvmap layouts [--json]: the seven layouts and their dialog fields, as the generator core
// lists them, as a table for people or one JSON document for programs.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "generators/GeneratorCore.h"
#include "zvmap/Commands.h"

namespace zv::zvmap {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* LayoutsHeader =
    "Each layout with its name and the window's label, then its dialog fields in the order it asks\n"
    "them: the option, the window's label, the range, the first value (the value the dialog shows\n"
    "first, which Enter takes, held to the range), and when the field is asked. A bound may be\n"
    "worked out from earlier fields.\n";

// A bound is a number, or the rule that works it out from earlier fields ("size-of-map / 4").
Json BoundJson(const Bound& bound) {
  if (bound.Of != nullptr) return std::string(bound.Text);
  return bound.Constant;
}

// The window pads some labels to line them up; the padding is not part of the label.
std::string Trimmed(std::string_view label) {
  while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
  return std::string(label);
}

Json FieldJson(const Field& field) {
  Json j{{"name", std::string(field.Name)}, {"label", std::string(field.Label)}};
  if (field.Type == Field::Kind::Choice) {
    j["kind"] = "choice";
    Json choices = Json::array();
    for (std::size_t i = 0; i < field.Options.size(); ++i)
      choices.push_back({{"value", i + 1}, {"name", std::string(field.Options[i].Name)},
                         {"label", Trimmed(field.Options[i].Label)}});
    j["choices"] = choices;
    j["first"] = std::string(field.Options[0].Name);
  } else {
    j["kind"] = "number";
    j["min"] = BoundJson(field.Min);
    j["max"] = BoundJson(field.Max);
    j["first"] = BoundJson(field.First);
  }
  if (!field.AskedWhen.empty()) j["askedWhen"] = std::string(field.AskedWhen);
  return j;
}

std::string LayoutsJson() {
  Json layouts = Json::array();
  for (const LayoutInfo& layout : Layouts()) {
    Json fields = Json::array();
    for (const Field* field : layout.Fields) fields.push_back(FieldJson(*field));
    layouts.push_back({{"name", std::string(layout.Name)}, {"label", std::string(layout.MenuLabel)}, {"fields", fields}});
  }
  const Json doc{{"format", "zenovar-layouts"}, {"version", 1}, {"layouts", layouts}};
  return doc.dump(2) + "\n";
}

}  // namespace

void AddLayoutsCommand(CLI::App& app, CommandIo& io) {
  auto json = std::make_shared<bool>(false);
  CLI::App* command = app.add_subcommand("layouts", "List the layouts and their fields");
  command->group(CommandsGroup);
  command->footer(std::string(LayoutsHeader) +
                  "With --json the same as one JSON document (docs/json-map-format.md describes it).");
  command->add_flag("--json", *json, "the layouts as one JSON document");
  command->callback([&io, json] {
    if (*json) {
      io.out << LayoutsJson();
      return;
    }
    io.out << LayoutsHeader << "\n";
    for (const LayoutInfo& layout : Layouts()) {
      io.out << layout.Name << "  \"" << layout.MenuLabel << "\"\n";
      for (const Field* field : layout.Fields) io.out << "  " << DescribeField(*field) << "\n";
    }
  });
}

}  // namespace zv::zvmap

// Walking the CLI11 app of zvmap's commands.
#include "zvmap/CommandTree.h"

#include "common/TextUtil.h"
#include "zvmap/NearestName.h"

namespace zv::zvmap {

std::vector<const CLI::App*> ChildCommands(const CLI::App& command) {
  // Called without a filter, CLI11 returns just the subcommands parsed from the command line; a
  // filter that accepts everything yields all registered ones.
  const auto children = command.get_subcommands([](const CLI::App*) { return true; });
  return {children.begin(), children.end()};
}

const CLI::App* ChildNamed(const CLI::App& command, const std::string& name) {
  for (const CLI::App* child : ChildCommands(command))
    if (child->get_name() == name) return child;
  return nullptr;
}

// Only the first child's group counts: "Layouts" becomes "layout". Without children the answer is
// "command".
std::string NounOfChildren(const CLI::App& command) {
  const auto children = ChildCommands(command);
  if (children.empty()) return "command";
  std::string noun = LowerString(children.front()->get_group());
  if (noun.ends_with('s')) noun.pop_back();
  return noun;
}

std::vector<std::string> LongOptionNames(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options()) {
    // Positionals are not typed with dashes, so they are no use as suggestions. CLI11 keeps long
    // names without their dashes, hence the prefix added below.
    if (option->get_positional()) continue;
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  }
  return names;
}

std::string CommandPath(const CLI::App& command) {
  std::string path = command.get_name();
  // Climbs to the root, putting each parent in front, so the program's own name comes first, as in
  // "zvmap generate circle".
  for (const CLI::App* at = command.get_parent(); at != nullptr; at = at->get_parent()) path = at->get_name() + " " + path;
  return path;
}

// Empty when no name is near, which lets the caller fall back to its longer message.
std::optional<std::string> DidYouMean(const std::string& path, const std::string& noun, const std::string& word,
                                      const std::vector<std::string>& names) {
  const auto nearest = NearestName(word, names);
  if (!nearest) return std::nullopt;
  return (path.empty() ? "" : path + ": ") + "unknown " + noun + " '" + word + "'; did you mean '" + *nearest + "'?";
}

}  // namespace zv::zvmap

// zvmap's commands as the CLI11 app holds them, walked for what is made from them: the help
// of a named command, the shell completions and the "did you mean" of a mistyped name.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

namespace zv::zvmap {

// The commands under a command, in the order of --help.
std::vector<const CLI::App*> ChildCommands(const CLI::App& command);
const CLI::App* ChildNamed(const CLI::App& command, const std::string& name);

// "command" for the Commands group, "layout" for the Layouts group.
std::string NounOfChildren(const CLI::App& command);

// The long names of a command's options ("--planets"), in the order of --help.
std::vector<std::string> LongOptionNames(const CLI::App& command);

// "zvmap generate circle": the names from the program down to the command.
std::string CommandPath(const CLI::App& command);

// "unknown layout 'spiraal'; did you mean 'spiral'?" when a name is near enough, with the
// command's path in front ("generate: ..."); nothing when no name is near.
std::optional<std::string> DidYouMean(const std::string& path, const std::string& noun, const std::string& word,
                                      const std::vector<std::string>& names);

}  // namespace zv::zvmap

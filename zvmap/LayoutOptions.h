// What every command that runs a layout shares (generate, search): the layouts as commands
// of their own, one option per dialog field, the seed option, and the failure of a run that
// did not finish.
#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>

#include "generators/GeneratorCore.h"
#include "zvmap/Outcome.h"

namespace zv::zvmap {

// The help group of the layouts' commands; a usage error names a wrong one "not a layout".
constexpr const char* LayoutsGroup = "Layouts";

// A command for the layout under parent, named after it ("circle"), with one option a field
// ("--planets N"); each stores its text in answers, for the core to check as the window
// would.
CLI::App* AddLayoutCommand(CLI::App& parent, const LayoutInfo& layout, const std::shared_ptr<Answers>& answers);

// --seed in decimal or 0x hex, the 32-bit state of the random generator at the start of the
// run; a clock seed when it is left out.
Result<uint32_t> SeedOption(const std::optional<std::string>& text);

// Nothing when the run finished; a usage error for an answer the window could not store or
// an option the run did not ask; a failure for a loop that ran past its budget.
Status RunFailure(const LayoutInfo& layout, const GenerationResult& result);

}  // namespace zv::zvmap

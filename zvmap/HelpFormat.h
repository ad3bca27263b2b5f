// zvmap's --help in the program's own words: an option shows only the name of its value
// (`--count N`), its range and default are said in its description as everywhere else
// (`1..4294967296, default 1000`); and `zvmap help COMMAND ...` as `COMMAND ... --help`.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>

#include "zvmap/Commands.h"

namespace zv::zvmap {

// Before any command is added: the commands take the formatter and the help flag over.
void UseProgramHelp(CLI::App& app);

void AddHelpCommand(CLI::App& app, CommandIo& io);

// A whole number from min to max, refused as "9 is outside 1..8" (CLI11 names the option).
CLI::Validator InRange(int64_t min, int64_t max);

}  // namespace zv::zvmap

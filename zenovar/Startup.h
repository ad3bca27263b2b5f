// Start-up of zenovar: the banner, the check of the one argument (the game directory), the
// random seed from the local clock, opening the window and preparing the first screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramVersion.h"
#include "platform/graphics/ScreenBackend.h"
#include "zenovar/App.h"

namespace zv {

constexpr const char* ProgramName = "zenovar";

void ShowBanner(std::ostream& out);

struct CommandLineResult {
  bool ok = false;
  std::string gameDir;  // absolute, ends in exactly one "/"
  std::string message;  // when not ok: the line to print before the empty line
};

// args without the program name; relative directories are taken against cwd.
CommandLineResult CheckCommandLine(const std::vector<std::string>& args, const std::filesystem::path& cwd);

// The first screen: mouse reset, cleared screen, side panel, pointer shown, map header and
// display flags, then the map of the game directory (nothing is drawn of it yet).
void PrepareSession(App& app);

using WindowOpener = std::function<std::unique_ptr<gfx::ScreenBackend>(const std::string& title, std::string& error)>;

// The short usage of --help, naming the manual page.
std::string HelpText();

// The whole program: returns the exit code. Messages go to out. --help, -h or --version as
// the only argument prints that text alone and ends with 0 (1 when it cannot be written); a
// banner that cannot be written is ignored.
// runLog, when given, receives each generation run's reproducing line.
int RunZenovar(const std::vector<std::string>& args, std::ostream& out, const WindowOpener& openWindow,
               std::ostream* runLog = nullptr);

// The seed start-up takes: ZENOVAR_SEED (decimal or 0x hex) when the environment sets it,
// else the clock. Nothing, with message set, for a value that is no seed.
std::optional<uint32_t> StartSeed(const char* environmentSeed, std::string& message);

}  // namespace zv

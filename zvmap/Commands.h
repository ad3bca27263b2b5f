// The commands of zvmap. Each lives in its own file and registers itself on the program's
// CLI11 app with one Add...Command function, which RunZvmap calls in the order of --help:
//
//   void AddConvertCommand(CLI::App& app, CommandIo& io) {
//     auto options = std::make_shared<ConvertOptions>();
//     CLI::App* command = app.add_subcommand("convert", "...");
//     command->group(CommandsGroup);
//     command->add_option("IN", options->in, "...")->required();
//     command->callback([options, &io] { Conclude(RunConvert(*options, io)); });
//   }
//
// A command's work returns a Status; Conclude hands a failure to RunZvmap, which prints it
// as one line "zvmap: <what>: <why>" and ends with its exit code.
#pragma once

#include <CLI/CLI.hpp>

#include <istream>
#include <ostream>

#include "zvmap/Outcome.h"

namespace zv::zvmap {

// Results go to out; failures, what was written and the reproducing line of a map on
// standard output go to err. A map read from "-" comes from in (std::cin when null).
struct CommandIo {
  std::ostream& out;
  std::ostream& err;
  std::istream* in = nullptr;
};

// A failed command, carried out of CLI11's parse to RunZvmap.
struct CommandFailed : CLI::RuntimeError {
  explicit CommandFailed(const Failure& failure) : CLI::RuntimeError(failure.Line(), failure.exitCode) {}
};

// Ends a command's callback: nothing when the command worked, else CommandFailed.
void Conclude(const Status& status);

// The help group of zvmap's commands; a usage error names a wrong one "not a command".
constexpr const char* CommandsGroup = "Commands";

void AddLayoutsCommand(CLI::App& app, CommandIo& io);
void AddGenerateCommand(CLI::App& app, CommandIo& io);
void AddConvertCommand(CLI::App& app, CommandIo& io);
void AddRenderCommand(CLI::App& app, CommandIo& io);
void AddReportCommand(CLI::App& app, CommandIo& io);
void AddSearchCommand(CLI::App& app, CommandIo& io);
void AddPageCommand(CLI::App& app, CommandIo& io);
void AddRebalanceCommand(CLI::App& app, CommandIo& io);
void AddCompletionCommand(CLI::App& app, CommandIo& io);

// The whole program; returns the exit code.
int RunZvmap(int argc, const char* const* argv, CommandIo& io);

}  // namespace zv::zvmap

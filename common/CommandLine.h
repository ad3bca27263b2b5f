// What the programs do alike at their command line: --help, -h and --version as the only
// argument, and standard streams that a launcher may have closed or that cannot be written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zv {

enum class StandardOption { None, Help, Version };

// Help or Version only when that option is the one and only argument; anything else
// (more arguments, or another word) is left to the program's own rules.
StandardOption FindStandardOption(const std::vector<std::string>& args);

// "<program> <version>", the copyright and the licence, one per line.
std::string VersionText(std::string_view program);

// Writes the help or version text to standard output: exit code 0, or 1 with a note on
// standard error when it could not be written.
int PrintStandardText(std::string_view program, const std::string& text);

struct StandardStreams {
  bool outputWasClosed = false;  // standard output was not open when the program started
};

// Opens /dev/null on standard input, output or error where one is closed, so that no file
// the program opens later takes its place and receives its messages; and ignores SIGPIPE,
// so a closed pipe makes a write fail instead of ending the program.
StandardStreams GuardStandardStreams();

}  // namespace zv

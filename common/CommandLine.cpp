// The shared command-line conventions: the standard options and guarded standard streams.
#include "common/CommandLine.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "ProgramVersion.h"

namespace zv {

StandardOption FindStandardOption(const std::vector<std::string>& args) {
  // args must hold the arguments without the program name, since the option is looked for at
  // args[0]. An empty list gives None too.
  if (args.size() != 1) return StandardOption::None;
  if (args[0] == "--help" || args[0] == "-h") return StandardOption::Help;
  if (args[0] == "--version") return StandardOption::Version;
  return StandardOption::None;
}

std::string VersionText(std::string_view program) {
  return std::string(program) + " " + ProgramVersion +
         "\n"
         "Copyright (c) 2026 the zenovar developers\n"
         "License GPLv3+: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

int PrintStandardText(std::string_view program, const std::string& text) {
  std::fputs(text.c_str(), stdout);
  // fputs may only fill the buffer, so a full disk can show up first at the flush; ferror also
  // catches a write that failed earlier.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  std::fprintf(stderr, "%.*s: standard output could not be written\n", static_cast<int>(program.size()),
               program.data());
  return 1;
}

StandardStreams GuardStandardStreams() {
  StandardStreams streams;
  for (int fd = 0; fd <= 2; ++fd) {
    // F_GETFD changes nothing and fails on a descriptor that is not open.
    if (fcntl(fd, F_GETFD) != -1) continue;
    // Noted before the open below, after which descriptor 1 looks like any open one.
    if (fd == 1) streams.outputWasClosed = true;
    // Opened in order, so the lowest free descriptor is exactly this one.
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    // If descriptor 0 could not be filled, the open for 1 may return 0; that misplaced descriptor
    // is not kept.
    if (opened != -1 && opened != fd) close(opened);
  }
  std::signal(SIGPIPE, SIG_IGN);
  return streams;
}

}  // namespace zv

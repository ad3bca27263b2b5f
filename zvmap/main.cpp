// zvmap: makes, converts and draws maps from the command line, without a window.
#include <csignal>
#include <iostream>

#include "common/CommandLine.h"
#include "zvmap/Commands.h"

int main(int argc, char** argv) {
  // A file size limit must make a write fail (and say so), not end the program.
  std::signal(SIGXFSZ, SIG_IGN);
  zv::GuardStandardStreams();
  zv::zvmap::CommandIo io{std::cout, std::cerr};
  return zv::zvmap::RunZvmap(argc, argv, io);
}

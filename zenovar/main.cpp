// zenovar: the interactive star-map generator, started with the host game's directory.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "common/CommandLine.h"
#include "platform/sdl/SdlWindow.h"
#include "zenovar/Startup.h"

int main(int argc, char** argv) {
  // A file size limit must make a save fail (and say so), not end the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // Started from a menu, zenovar may have no standard output: the banner is then lost
  // and nothing else changes.
  zv::GuardStandardStreams();
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Each generation run's reproducing line goes to standard error.
  return zv::RunZenovar(args, std::cout, zv::gfx::OpenSdlWindow, &std::cerr);
}

// zvmap: makes, converts and draws maps from the command line, without a window.
#include <csignal>
#include <iostream>
#include <streambuf>

#include "common/CommandLine.h"
#include "zvmap/Commands.h"

namespace {

// A stream buffer that takes nothing.
class NoOutput : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

}  // namespace

int main(int argc, char** argv) {
  // A file size limit must make a write fail (and say so), not end the program.
  std::signal(SIGXFSZ, SIG_IGN);
  const zv::StandardStreams streams = zv::GuardStandardStreams();
  // Standard output was closed: what goes there would vanish into /dev/null, so every write
  // to it fails instead, and the run ends with code 1 and a message.
  NoOutput closed;
  if (streams.outputWasClosed) std::cout.rdbuf(&closed);
  zv::zvmap::CommandIo io{std::cout, std::cerr};
  const int code = zv::zvmap::RunZvmap(argc, argv, io);
  std::cout.rdbuf(nullptr);
  return code;
}

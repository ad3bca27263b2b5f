// Runs zvmap in the test's process, as the shell would start it, and keeps what it printed;
// and reads back the files it wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "zvmap/Commands.h"

namespace zv::test {

struct ZvmapRun {
  int code = -1;
  std::string out;
  std::string err;
};

// input is what standard input holds.
inline ZvmapRun Zvmap(const std::vector<std::string>& args, const std::string& input = "") {
  std::vector<const char*> argv{"zvmap"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  std::istringstream in(input);
  zvmap::CommandIo io{out, err, &in};
  ZvmapRun run;
  run.code = zvmap::RunZvmap(static_cast<int>(argv.size()), argv.data(), io);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The whole file, empty when there is none.
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zv::test

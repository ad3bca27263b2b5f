// The figures of zvmap page for a 500-planet map (the demo map, a Circle of Galaxies): the
// whole-process time of `zvmap page DEMO.ZVR -o FILE.html` (start, read, measure, write,
// exit), the time of building the page in the process alone, and the page's size for the
// host and for the players.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/StockNames.h"
#include "zvmap/MapPage.h"
#include "zvmap/MapSource.h"

extern char** environ;

namespace {

const std::string DemoMap = std::string(ZV_SOURCE_DIR) + "/scripts/demo/DEMO.ZVR";

bool RunZvmap(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void WholeProcessPage(benchmark::State& state) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zvmap-page-bench-" + std::to_string(getpid()) + ".html");
  const std::vector<std::string> args = {std::string(ZV_BINARY_DIR) + "/zvmap/zvmap", "page", DemoMap, "-o",
                                         file.string()};
  for (auto _ : state) {
    if (!RunZvmap(args)) {
      state.SkipWithError("zvmap page failed");
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}
BENCHMARK(WholeProcessPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BuildPage(benchmark::State& state, bool players) {
  auto doc = zv::zvmap::LoadMapSource(DemoMap);
  if (!doc) {
    state.SkipWithError("the demo map cannot be read");
    return;
  }
  const zv::zvmap::PageNames names{zv::StockNames(), "the stock names"};
  zv::zvmap::PageOptions options;
  options.title = "bench";
  options.players = players;
  options.reach = {100, 200};
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string html = zv::zvmap::BuildMapPage(doc.value(), names, options);
    size = html.size();
    benchmark::DoNotOptimize(html.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK_CAPTURE(BuildPage, host, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildPage, players, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// zvmap's figures: the whole-process time of `zvmap generate circle --out DIR` (start, run,
// three host files written, exit), and the maps per second of headless generation on one
// core for each layout with its first answers: the generator core with table answers and the
// batch progress, no pauses and no drawing.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/MapRecord.h"
#include "generators/GeneratorCore.h"

extern char** environ;

namespace {

// One run of the real program, its output to /dev/null; false when it did not end with 0.
bool RunZvmap(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void WholeProcessGenerateCircle(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zvmap-bench-" + std::to_string(getpid()));
  const std::vector<std::string> args = {std::string(ZV_BINARY_DIR) + "/zvmap/zvmap", "generate", "circle",
                                         "--seed", "1", "--out", dir.string()};
  for (auto _ : state) {
    if (!RunZvmap(args)) {
      state.SkipWithError("zvmap generate circle failed");
      break;
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(WholeProcessGenerateCircle)->Unit(benchmark::kMillisecond)->UseRealTime();

void HeadlessMaps(benchmark::State& state, std::string_view name) {
  const zv::LayoutInfo* layout = zv::FindLayout(name);
  zv::MapData map;
  uint32_t seed = 1;
  for (auto _ : state) {
    zv::InitMapHeader(map.Header);
    const zv::GenerationResult result = zv::GenerateMap(*layout, seed++, {}, map);
    if (!result.Ok()) {
      state.SkipWithError(result.Error.c_str());
      break;
    }
    benchmark::DoNotOptimize(map.Planets.data());
  }
  state.counters["maps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(HeadlessMaps, oldstyle, "oldstyle")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeadlessMaps, circle, "circle")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeadlessMaps, circle_of_galaxies, "circle-of-galaxies")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeadlessMaps, central_galaxy, "central-galaxy")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeadlessMaps, different_galaxies, "different-galaxies")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeadlessMaps, spiral, "spiral")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeadlessMaps, ring, "ring")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

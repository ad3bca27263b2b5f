// The generator core in bulk, for comparing builds: for every layout and a range of seeds,
// one run with the first answers and one with answers varied by the seed, each printed as
// the FNV-1a hash of its three host files, its outcome and the line that makes it again.
// The same program built natively and for WebAssembly (run under Node) must print the same.
// With --time it prints instead, for each layout with its first answers, the median time of
// one run (over batches of runs), for the figures of bench/web_figures.mjs.
// Usage: generate_check FIRST_SEED COUNT | generate_check --time BATCHES
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/GenerationRecipe.h"
#include "common/HostFiles.h"
#include "generators/GeneratorCore.h"
#include "generators/RunRecipe.h"

namespace {

uint64_t Fnv1a(uint64_t hash, const std::vector<uint8_t>& bytes) {
  for (const uint8_t b : bytes) hash = (hash ^ b) * 0x100000001B3ull;
  return hash;
}

// Answers inside each field's range as the earlier answers set it, drawn from the seed.
zv::Answers VariedAnswers(const zv::LayoutInfo& layout, uint32_t seed) {
  zv::Answers answers;
  zv::StoredValues stored;
  uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
  for (const zv::Field* fieldPointer : layout.Fields) {
    const zv::Field& field = *fieldPointer;
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const int32_t min = field.Min.Value(stored), max = field.Max.Value(stored);
    int32_t value = max;
    if (max > min) {
      // Mostly the lower half: the largest settings make the slowest runs, not other code.
      const auto span = static_cast<uint64_t>(max - min) + 1;
      value = min + static_cast<int32_t>((state >> 33) % span / ((state >> 20) % 4 == 0 ? 1 : 2));
    }
    stored.Add({field.Name, static_cast<uint16_t>(value), {}});
    answers[std::string(field.Name)] = std::to_string(value);
  }
  return answers;
}

const char* OutcomeName(const zv::GenerationResult& result) {
  switch (result.Status) {
    case zv::Outcome::Finished: return "finished";
    default: return result.Error.empty() ? "stopped" : "failed";
  }
}

// Runs are timed in batches: a browser's clock is coarse (0.1 ms) beside one run.
int PrintMedianTimes(int batches) {
  constexpr int RunsPerBatch = 100, WarmUpBatches = 10;
  for (const zv::LayoutInfo& layout : zv::Layouts()) {
    std::vector<double> perRun;
    uint32_t seed = 1;
    // The first batches warm up (WebAssembly is compiled to its fastest code only once hot).
    for (int b = -WarmUpBatches; b < batches; ++b) {
      const auto start = std::chrono::steady_clock::now();
      for (int r = 0; r < RunsPerBatch; ++r) {
        zv::MapData map;
        zv::InitMapHeader(map.Header);
        zv::GenerateMap(layout, seed++, {}, map);
      }
      const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
      if (b >= 0) perRun.push_back(took.count() / RunsPerBatch);
    }
    std::sort(perRun.begin(), perRun.end());
    std::printf("%s %.1f\n", std::string(layout.Name).c_str(), perRun[perRun.size() / 2]);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--time") return PrintMedianTimes(std::max(1, std::atoi(argv[2])));
  if (argc != 3) {
    std::fprintf(stderr, "usage: generate_check FIRST_SEED COUNT | generate_check --time BATCHES\n");
    return 2;
  }
  const uint32_t first = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 0));
  const long count = std::strtol(argv[2], nullptr, 10);
  for (const zv::LayoutInfo& layout : zv::Layouts()) {
    for (long i = 0; i < count; ++i) {
      const uint32_t seed = first + static_cast<uint32_t>(i);
      for (int varied = 0; varied < 2; ++varied) {
        const zv::Answers answers = varied ? VariedAnswers(layout, seed) : zv::Answers{};
        zv::MapData map;
        zv::InitMapHeader(map.Header);
        const zv::GenerationResult result = zv::GenerateMap(layout, seed, answers, map);
        uint64_t hash = 0xCBF29CE484222325ull;
        hash = Fnv1a(hash, zv::EncodePlanetFile(map));
        hash = Fnv1a(hash, zv::EncodeHomeworldFile(map));
        hash = Fnv1a(hash, zv::EncodeWormholeFile(map));
        const std::string line = zv::ReproducingLine(zv::RecipeOf(layout.Name, seed, result.Values));
        std::printf("%016llx %s %s\n", static_cast<unsigned long long>(hash), OutcomeName(result), line.c_str());
      }
    }
  }
  return 0;
}

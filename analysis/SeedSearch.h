// The seed search: runs a layout for a range of seeds on several threads, measures every map
// and keeps the best. The result depends only on the range and the recipe, never on the
// number of threads: maps are ordered by score, then by the seed's place in the range.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Measures.h"
#include "common/MapRecord.h"

namespace zv::fair {

// What one seed's run gives: a map with the line that makes it again, a run that stopped at
// the batch budget (counted and skipped), or a failure that ends the whole search.
struct SeedRun {
  enum class Kind { Map, Stopped, Failed };
  Kind kind = Kind::Map;
  MapData map;
  std::string line;   // Map: the command line that reproduces the map
  std::string error;  // Failed: why
};
// Called from several threads at once; each call must use state of its own.
using GenerateSeed = std::function<SeedRun(uint32_t seed)>;

constexpr uint64_t SeedSpace = uint64_t{1} << 32;

struct SearchRange {
  uint32_t from = 0;
  uint64_t count = 1000;  // 1 to 2^32; seeds wrap round modulo 2^32
  uint32_t SeedAt(uint64_t place) const { return static_cast<uint32_t>(from + place); }
  uint32_t Last() const { return SeedAt(count - 1); }
};

struct SearchEntry {
  uint32_t seed = 0;
  uint64_t place = 0;  // seed - from, modulo 2^32
  MapScore score;
  std::string line;
  std::optional<MapScore> rebalanced;  // the score after zvmap rebalance, where it was asked
  friend bool operator==(const SearchEntry&, const SearchEntry&) = default;
};
// Higher score first (MapScore's order), then the earlier place.
bool Better(const SearchEntry& a, const SearchEntry& b);

struct SearchOutcome {
  std::vector<SearchEntry> best;  // at most keep, best first
  uint64_t measured = 0;
  uint64_t stopped = 0;
  std::optional<std::string> error;  // a failed run: the search ended without a result
};

struct SearchProgress {
  uint64_t done = 0;  // runs finished, measured or stopped
  uint64_t total = 0;
  std::optional<MapScore> best;
  std::chrono::steady_clock::duration elapsed{};
};

struct SearchOptions {
  SearchRange range;
  std::vector<MeasureId> by = DefaultScore();
  MeasureSettings settings;
  int keep = 10;
  int jobs = 1;
  // Called from the calling thread about every progressInterval while the search runs.
  std::function<void(const SearchProgress&)> onProgress;
  std::chrono::milliseconds progressInterval{250};
};

SearchOutcome RunSearch(const SearchOptions& options, const GenerateSeed& generate);

// Keeps the best `keep` of a list of entries, in order.
void KeepBest(std::vector<SearchEntry>& entries, int keep);

}  // namespace zv::fair

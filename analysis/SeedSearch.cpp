// The seed search on a pool of threads. Each thread takes small blocks of places from one
// counter and keeps its own best list; the lists are merged at the end by the same order, so
// the result is the same whichever thread measured which seed.
#include "analysis/SeedSearch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zv::fair {

namespace {

// Small enough that threads finish together, large enough that the counter is rarely touched.
constexpr uint64_t BlockSize = 16;

// The best `keep` entries, best first, kept sorted as entries arrive.
class BestList {
 public:
  explicit BestList(int keep) : keep_(static_cast<std::size_t>(std::max(keep, 0))) {}

  bool WouldKeep(const SearchEntry& e) const {
    return keep_ > 0 && (entries_.size() < keep_ || Better(e, entries_.back()));
  }
  void Offer(SearchEntry e) {
    if (!WouldKeep(e)) return;
    auto at = std::upper_bound(entries_.begin(), entries_.end(), e, Better);
    entries_.insert(at, std::move(e));
    if (entries_.size() > keep_) entries_.pop_back();
  }
  std::vector<SearchEntry>& Entries() { return entries_; }

 private:
  std::size_t keep_;
  std::vector<SearchEntry> entries_;
};

// The two counters every thread touches sit on cache lines of their own.
struct Shared {
  alignas(64) std::atomic<uint64_t> next{0};
  alignas(64) std::atomic<uint64_t> done{0};
  alignas(64) std::atomic<bool> failed{false};
  std::mutex mutex;  // guards what follows
  std::condition_variable finished;
  int running = 0;
  std::optional<MapScore> best;
  uint64_t failedPlace = 0;
  std::optional<std::string> error;
};

struct WorkerResult {
  std::vector<SearchEntry> best;
  uint64_t measured = 0, stopped = 0;
};

void Work(const SearchOptions& o, const GenerateSeed& generate, Shared& shared, WorkerResult& out) {
  BestList best(o.keep);
  uint64_t measured = 0, stopped = 0;  // kept here, not in out: the results lie side by side
  while (!shared.failed.load(std::memory_order_relaxed)) {
    const uint64_t start = shared.next.fetch_add(BlockSize, std::memory_order_relaxed);
    if (start >= o.range.count) break;
    const uint64_t end = std::min(start + BlockSize, o.range.count);
    uint64_t finished = 0;
    for (uint64_t place = start; place < end; ++place) {
      const uint32_t seed = o.range.SeedAt(place);
      SeedRun run = generate(seed);
      if (run.kind == SeedRun::Kind::Failed) {
        std::lock_guard lock(shared.mutex);
        if (!shared.error || place < shared.failedPlace) {
          shared.error = run.error;
          shared.failedPlace = place;
        }
        shared.failed = true;
        break;
      }
      ++finished;
      if (run.kind == SeedRun::Kind::Stopped) {
        ++stopped;
      } else {
        ++measured;
        SearchEntry entry{seed, place, ScoreMap(run.map, o.by, o.settings), {}, {}};
        if (best.WouldKeep(entry)) {
          entry.line = std::move(run.line);
          const bool newBest = best.Entries().empty() || Better(entry, best.Entries().front());
          best.Offer(std::move(entry));
          if (newBest) {
            std::lock_guard lock(shared.mutex);
            const MapScore& score = best.Entries().front().score;
            if (!shared.best || *shared.best < score) shared.best = score;
          }
        }
      }
    }
    shared.done.fetch_add(finished, std::memory_order_relaxed);
  }
  out.best = std::move(best.Entries());
  out.measured = measured;
  out.stopped = stopped;
  std::lock_guard lock(shared.mutex);
  --shared.running;
  shared.finished.notify_all();
}

}  // namespace

bool Better(const SearchEntry& a, const SearchEntry& b) {
  const auto order = a.score <=> b.score;
  if (order != 0) return order > 0;
  return a.place < b.place;
}

void KeepBest(std::vector<SearchEntry>& entries, int keep) {
  std::sort(entries.begin(), entries.end(), Better);
  if (entries.size() > static_cast<std::size_t>(std::max(keep, 0))) entries.resize(static_cast<std::size_t>(std::max(keep, 0)));
}

SearchOutcome RunSearch(const SearchOptions& o, const GenerateSeed& generate) {
  const int jobs = static_cast<int>(std::clamp<uint64_t>(static_cast<uint64_t>(std::max(o.jobs, 1)), 1,
                                                         std::max<uint64_t>(o.range.count / BlockSize, 1)));
  Shared shared;
  shared.running = jobs;
  std::vector<WorkerResult> results(static_cast<std::size_t>(jobs));
  std::vector<std::thread> threads;
  const auto started = std::chrono::steady_clock::now();
  for (int j = 0; j < jobs; ++j)
    threads.emplace_back(Work, std::cref(o), std::cref(generate), std::ref(shared), std::ref(results[static_cast<std::size_t>(j)]));

  {
    std::unique_lock lock(shared.mutex);
    while (shared.running > 0) {
      shared.finished.wait_for(lock, o.progressInterval);
      if (o.onProgress && shared.running > 0) {
        SearchProgress p{shared.done.load(), o.range.count, shared.best, std::chrono::steady_clock::now() - started};
        lock.unlock();
        o.onProgress(p);
        lock.lock();
      }
    }
  }
  for (std::thread& t : threads) t.join();

  SearchOutcome outcome;
  if (shared.error) {
    outcome.error = shared.error;
    return outcome;
  }
  for (WorkerResult& r : results) {
    outcome.measured += r.measured;
    outcome.stopped += r.stopped;
    for (SearchEntry& e : r.best) outcome.best.push_back(std::move(e));
  }
  KeepBest(outcome.best, o.keep);
  if (o.onProgress) o.onProgress({o.range.count, o.range.count, outcome.best.empty() ? std::nullopt : std::optional(outcome.best.front().score),
                                  std::chrono::steady_clock::now() - started});
  return outcome;
}

}  // namespace zv::fair

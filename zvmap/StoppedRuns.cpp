// Which loop stopped a run is the start of its message ("homeworld-placement: ...").
#include "zvmap/StoppedRuns.h"

#include <utility>
#include <vector>

#include "generators/Generation.h"

namespace zv::zvmap {

namespace {

// Counting wraps a seed runner so that a stopped run adds to the counter of the loop its message
// starts with; Advice later reads those counters and words a hint from the layout's fields. A
// position in this array is also the counter's index, so both methods depend on its order.
constexpr EndlessLoop LoopsInOrder[] = {EndlessLoop::HomeworldPlacement, EndlessLoop::FineStepsX, EndlessLoop::FineStepsY};

bool Asks(const LayoutInfo& layout, std::string_view name) {
  for (const Field* field : layout.Fields)
    if (field->Name == name) return true;
  return false;
}

// The answers that pack the planets: their number and the room they are given.
std::string DensityAdvice(const LayoutInfo& layout) {
  std::vector<std::string> room;
  for (const char* name : {"size-of-map", "map-radius", "galaxy-radius"})
    if (Asks(layout, name)) room.push_back("--" + std::string(name));
  if (!Asks(layout, "planets")) return "the layout asks nothing that packs them less densely";
  std::string text = "fewer --planets";
  // With the first two asked, this gives "fewer --planets, or a larger --size-of-map or
  // --map-radius".
  for (std::size_t i = 0; i < room.size(); ++i) text += (i == 0 ? ", or a larger " : " or ") + room[i];
  return text;
}

}  // namespace

fair::GenerateSeed StoppedRuns::Counting(fair::GenerateSeed runs) {
  // The lambda shares ownership of the counters, so they stay alive even if this object goes
  // first.
  return [runs = std::move(runs), counts = counts_](uint32_t seed) {
    fair::SeedRun run = runs(seed);
    if (run.kind == fair::SeedRun::Kind::Stopped) {
      for (std::size_t i = 0; i < Loops; ++i)
        if (run.error.starts_with(LoopName(LoopsInOrder[i]))) ++(*counts)[i];
    }
    return run;
  };
}

std::optional<std::string> StoppedRuns::Advice(const LayoutInfo& layout, uint64_t runs) const {
  uint64_t stopped = 0;
  std::size_t most = 0;
  for (std::size_t i = 0; i < Loops; ++i) {
    stopped += (*counts_)[i];
    // A tie keeps the earlier loop.
    if ((*counts_)[i] > (*counts_)[most]) most = i;
  }
  // Exactly a tenth stays quiet: 100 of 1000 gives nothing, 101 gives advice; 0 of 0 also ends
  // here.
  if (stopped * 10 <= runs) return std::nullopt;
  std::string text = std::to_string(stopped) + " of " + std::to_string(runs) + " runs stopped at the batch budget in " +
                     std::string(LoopName(LoopsInOrder[most]));
  if (LoopsInOrder[most] == EndlessLoop::HomeworldPlacement)
    return text + " (no room for all eleven homeworlds): lower --min-homeworld-distance or --min-border-distance";
  return text + " (the planet check's fine steps): the answers pack the planets too densely; " + DensityAdvice(layout);
}

}  // namespace zv::zvmap

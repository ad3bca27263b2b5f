// What a generation run works with, and nothing of a screen: the map record, the random
// generator, whatever answers the dialog fields and whatever shows the progress. The window
// gives its prompt-strip widgets; a tool without a window gives a table of answers and a
// progress that only counts.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/MapRecord.h"
#include "generators/Random.h"

namespace zv {

class Questions;

// How a run, or one step of it, ended.
enum class Outcome {
  Finished,
  UserBreak,   // the user stopped a loop (Esc in the window)
  OverBudget,  // a loop that could run for ever ran past the step budget (never in the window)
  BadAnswer,   // a dialog field was given a value it cannot take (never in the window)
};

// The loops that end only when the map allows it, or when the user stops them.
enum class EndlessLoop {
  HomeworldPlacement,  // Old Style's random homeworlds, tried again until each has room
  FineStepsX,          // the planet check's unit steps on X, until the sum is on target
  FineStepsY,
};

// A stable short name for messages and front ends: "homeworld-placement", "fine-steps-x", ...
std::string_view LoopName(EndlessLoop loop);

// What a loop learns when it asks whether to go on.
enum class Poll { Go, UserBreak, OverBudget };

class Progress {
 public:
  virtual ~Progress() = default;
  // A box titled "creating planets", ..., its bar at current of total, and its end.
  virtual void Open(std::string_view title) = 0;
  virtual void Step(int32_t current, int32_t total) = 0;
  virtual void Close() = 0;
  // A message inside a run ("User Break!", "-> ignoring dist").
  virtual void Message(std::string_view line1, std::string_view line2) = 0;
  // The map is complete and the planet check begins: the window draws it here.
  virtual void ShowMap() = 0;
  // Asked once a pass by each endless loop.
  virtual Poll Ask(EndlessLoop loop) = 0;
};

struct Generation {
  MapData& map;
  Random& random;
  Questions& ask;
  Progress& progress;
};

}  // namespace zv

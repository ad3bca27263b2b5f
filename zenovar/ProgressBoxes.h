// The window's progress of a generation run: the prompt-strip progress boxes with their
// pauses, the messages that wait for a key, the map drawn before the check, and Esc as the
// way to stop a loop.
#pragma once

#include "zenovar/App.h"
#include "generators/Generation.h"

namespace zv {

class ProgressBoxes : public Progress {
 public:
  explicit ProgressBoxes(App& app) : app_(app) {}
  void Open(std::string_view title) override;
  void Step(int32_t current, int32_t total) override;
  void Close() override;
  void Message(std::string_view line1, std::string_view line2) override;
  void ShowMap() override;
  // Reads one waiting key, if any: Esc stops the loop. An extended key is read whole (its
  // zero and its scan code), so its scan code never counts as a key of its own.
  Poll Ask(EndlessLoop loop) override;

 private:
  App& app_;
};

}  // namespace zv

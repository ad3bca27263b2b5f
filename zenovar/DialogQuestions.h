// The window's answers to a layout's fields: the prompt-strip dialog, one field at a time.
// The first field's label is the dialog's title, each later one replaces it.
#pragma once

#include <functional>

#include "zenovar/App.h"
#include "generators/Questions.h"

namespace zv {

class DialogQuestions : public Questions {
 public:
  explicit DialogQuestions(App& app) : app_(app) {}
  void Close() override;

  // Called each time the dialog has closed: the values are then all known.
  std::function<void()> OnClose;

 protected:
  uint16_t AskNumber(const Field& field, int32_t min, int32_t max, int32_t first) override;
  uint16_t AskChoice(const Field& field) override;

 private:
  void ShowLabel(const Field& field);

  App& app_;
  bool open_ = false;
};

}  // namespace zv

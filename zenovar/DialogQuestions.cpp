// The dialog widgets as the answers to a layout's fields.
#include "zenovar/DialogQuestions.h"

#include <string>
#include <vector>

#include "zenovar/Widgets.h"

namespace zv {

void DialogQuestions::ShowLabel(const Field& field) {
  if (open_) {
    DialogLabel(app_, std::string(field.Label));
  } else {
    OpenDialog(app_, std::string(field.Label));
    open_ = true;
  }
}

uint16_t DialogQuestions::AskNumber(const Field& field, int32_t min, int32_t max, int32_t first) {
  ShowLabel(field);
  uint16_t value = 0;
  DialogNumber(app_, value, min, max, first);
  return value;
}

uint16_t DialogQuestions::AskChoice(const Field& field) {
  ShowLabel(field);
  std::vector<std::string> labels;
  for (const ChoiceOption& option : field.Options) labels.emplace_back(option.Label);
  uint16_t choice = 1;
  DialogChoice(app_, choice, labels);
  return choice;
}

void DialogQuestions::Close() {
  // Only a dialog that was opened hid the pointer, so only one closes it.
  if (!open_) return;
  CloseDialog(app_);
  open_ = false;
  if (OnClose) OnClose();
}

}  // namespace zv

// The progress widgets and the Esc watch as the progress of a generation run.
#include "zenovar/ProgressBoxes.h"

#include <string>

#include "platform/keys/DosKeys.h"
#include "mapview/MapView.h"
#include "zenovar/MapRedraw.h"
#include "zenovar/Widgets.h"

namespace zv {

void ProgressBoxes::Open(std::string_view title) { OpenProgress(app_, std::string(title)); }

void ProgressBoxes::Step(int32_t current, int32_t total) { StepProgress(app_, current, total); }

void ProgressBoxes::Close() { CloseProgress(app_); }

void ProgressBoxes::Message(std::string_view line1, std::string_view line2) {
  ShowMessage(app_, std::string(line1), std::string(line2));
}

// The overload taking the App hides the pointer while it draws and applies the current line and
// wormhole flags.
void ProgressBoxes::ShowMap() { DrawMap(app_); }

// The answer is the same whichever loop asks.
Poll ProgressBoxes::Ask(EndlessLoop) {
  if (!app_.platform.KeyPressed()) return Poll::Go;
  const uint8_t key = app_.platform.ReadKey();
  if (key == dos::KeyExtended) {
    app_.platform.ReadKey();
    return Poll::Go;
  }
  // Other keys are used up too, one per call: an Esc typed behind two letters stops the loop at
  // the third call.
  return key == dos::KeyEsc ? Poll::UserBreak : Poll::Go;
}

}  // namespace zv

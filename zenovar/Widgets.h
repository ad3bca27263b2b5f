// The prompt-strip widgets: parameter dialog, progress box and message box, all in the
// strip (484, 180) to (639, 200) of the side panel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zenovar/App.h"

namespace zv {

void OpenDialog(App& app, const std::string& title);
void DialogLabel(App& app, const std::string& text);
// Shows "[min-max] " and a 5-digit field; stores MinLong(MaxLong(typed, min), max).
void DialogNumber(App& app, uint16_t& value, int32_t min, int32_t max, int32_t initial);
void DialogText(App& app, std::string& text, int maxLength, const std::string& initial);
void DialogChoice(App& app, uint16_t& choice, const std::vector<std::string>& options);
void CloseDialog(App& app);

void OpenProgress(App& app, const std::string& title);  // waits 250 ms after drawing
void StepProgress(App& app, int32_t current, int32_t total);
void CloseProgress(App& app);

void ShowMessage(App& app, const std::string& line1, const std::string& line2);

}  // namespace zv

// The one-line text field of nameedit: insert and overwrite mode, the cursor keys, Esc to
// empty the field.
#pragma once

#include <string>

#include "platform/console/Console.h"

namespace zv::nameedit {

// Edits text in a field of maxLength characters that starts at the cursor, shown with dots
// for the free places, until Enter; returns the text. The cursor is the underline in insert
// mode and the block in overwrite mode, and the underline again at the end.
std::string EditLine(con::Console& console, int maxLength, std::string text);

}  // namespace zv::nameedit

// The browser page as the program's screen: the 640x480 picture on the page's canvas, the
// page's keys and pointer as input, waits that sleep in the browser's event loop.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "platform/graphics/ScreenBackend.h"

namespace zv::web {

// The page's screen; error is set and nullptr returned when the page has no canvas.
std::unique_ptr<gfx::ScreenBackend> OpenWebScreen(const std::string& title, std::string& error);

// A stream whose lines the page shows under the canvas (the reproducing line of each run).
std::ostream& PageRunLog();

// Tells the page that the program has ended with this exit code.
void TellPageProgramEnded(int exitCode);

}  // namespace zv::web

// The real window: SDL2, resizable, aspect-correct scaling of the 640x480 picture, Alt+Enter
// for fullscreen, the system pointer hidden over the window.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/ScreenBackend.h"

namespace zv::gfx {

// nullptr and a readable reason when no window can be opened (no display found, ...).
std::unique_ptr<ScreenBackend> OpenSdlWindow(const std::string& title, std::string& error);

}  // namespace zv::gfx

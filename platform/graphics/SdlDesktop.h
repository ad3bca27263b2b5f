// What the desktop around the window offers: whether a window manager runs, which carries
// out requests such as fullscreen that SDL only passes on, and the connection to wait on.
#pragma once

#include <SDL2/SDL_video.h>

namespace zv::gfx {

// True under a window manager that announces itself (as every EWMH one does) and on
// platforms other than X11, where the compositor is the window manager.
bool HasWindowManager(SDL_Window* window);

// The socket of the window's X server connection, where its events arrive; -1 elsewhere.
int WindowSystemConnection(SDL_Window* window);

}  // namespace zv::gfx

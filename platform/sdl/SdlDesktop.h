// What the desktop around the window offers: whether a window manager runs, which carries
// out requests such as fullscreen that SDL only passes on, the connection to wait on, and
// what the window system paints where the program has not drawn yet.
#pragma once

#include <SDL2/SDL_video.h>

namespace zv::gfx {

// True under a window manager that announces itself (as every EWMH one does) and on
// platforms other than X11, where the compositor is the window manager.
bool HasWindowManager(SDL_Window* window);

// The socket of the window's X server connection, where its events arrive; -1 elsewhere.
int WindowSystemConnection(SDL_Window* window);

// Whether the X server fills the window with black wherever it shows parts the program has
// not drawn (true), or leaves them as they are (false, SDL's own choice, which spares a
// resized window a black flash before each new frame). Elsewhere nothing changes.
void FillUndrawnWithBlack(SDL_Window* window, bool black);

}  // namespace zv::gfx

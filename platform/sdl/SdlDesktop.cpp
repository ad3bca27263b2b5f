// Asks the X server whether a window manager runs: EWMH managers keep a check window named
// on the root window's _NET_SUPPORTING_WM_CHECK, and the check window names itself. Sets
// the window's background, which the server paints where the window has no picture yet.
#include "platform/sdl/SdlDesktop.h"

#include <SDL2/SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace zv::gfx {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The window that `owner`'s _NET_SUPPORTING_WM_CHECK names, or None.
Window CheckWindow(Display* display, Window owner, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = None;
  if (XGetWindowProperty(display, owner, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
          Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data != nullptr)
    named = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  return named;
}
#endif

}  // namespace

bool HasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) {
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    const Window named = CheckWindow(display, DefaultRootWindow(display), check);
    // A manager that has ended leaves the root's property behind, naming a window that is
    // gone or no longer names itself.
    return named != None && CheckWindow(display, named, check) == named;
  }
#endif
  return info.subsystem != SDL_SYSWM_UNKNOWN;
}

int WindowSystemConnection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return ConnectionNumber(info.info.x11.display);
#endif
  return -1;
}

void FillUndrawnWithBlack(SDL_Window* window, bool black) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) {
    Display* display = info.info.x11.display;
    if (black)
      XSetWindowBackground(display, info.info.x11.window, BlackPixel(display, DefaultScreen(display)));
    else
      XSetWindowBackgroundPixmap(display, info.info.x11.window, None);
    XFlush(display);
  }
#endif
}

}  // namespace zv::gfx

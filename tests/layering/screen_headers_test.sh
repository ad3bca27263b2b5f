#!/usr/bin/env bash
# SDL, ncurses and the browser stay at the edge in the sources too: outside the SDL window
# (platform/sdl/), the ncurses backend (platform/ncurses/), the web backend (platform/web/)
# and the programs' mains, no file includes an SDL, Xlib, curses or Emscripten header or the
# screen header of one of those backends. The 8x8 font header of SDL2_gfx is data only and may be included.
# Usage: screen_headers_test.sh <source dir>
set -euo pipefail
cd "$1"
files=$(find common generators analysis mapview platform zenovar nameedit unzvr zvmap -type f \
          \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) 2>/dev/null |
        grep -vE '^platform/sdl/|^platform/ncurses/|^platform/web/|^(zenovar|nameedit)/(web_)?main\.cpp$' | sort)
forbidden='#include *[<"](SDL2/|SDL\.h|SDL_|X11/|n?curses|ncursesw/|term\.h|emscripten|platform/sdl/|platform/ncurses/|platform/web/WebScreen)'
if found=$(grep -nE "$forbidden" $files | grep -v 'SDL2/SDL2_gfxPrimitives_font\.h'); then
  echo "screen headers outside the SDL and ncurses layers:"
  echo "$found"
  exit 1
fi
echo "no SDL or curses header in $(wc -w <<<"$files") files outside their layers"

# Shared helpers for end-to-end tests of the graphical program under Xvfb: one X server per
# test run, windows found by title, pointer and keys through xdotool, screenshots, pixel
# reads, a frozen clock through libfaketime, and cleanup of everything started.
# Source it from a test script:  source "$(dirname "$0")/xvfb_lib.sh"
# Every process started through these helpers is ended by pid when the script exits.

ZV_FAKETIME_LIB=${ZV_FAKETIME_LIB:-/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1}
ZV_TMP=$(mktemp -d "${TMPDIR:-/tmp}/zv-e2e.XXXXXX")
ZV_PIDS=()
ZV_XVFB_PID=
ZV_APP_PID=
ZV_WINDOW=

zv_cleanup() {
  local pid
  for pid in "${ZV_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${ZV_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  if [ -z "${ZV_KEEP_TMP:-}" ]; then rm -rf "$ZV_TMP"; fi
}
trap zv_cleanup EXIT

zv_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

zv_note() {
  echo "-- $*"
}

zv_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" > /dev/null || zv_fail "$tool is not installed"
  done
}

# Starts an X server of its own (default 640x480, 24 bits) on a free display, reachable
# only through its local socket, and exports DISPLAY for everything that follows.
zv_start_xvfb() {
  local geometry=${1:-640x480x24}
  zv_require Xvfb xdotool import convert
  local numberFile="$ZV_TMP/xvfb.display"
  : > "$numberFile"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "$geometry" 3> "$numberFile" 2> "$ZV_TMP/xvfb.log" &
  ZV_XVFB_PID=$!
  ZV_PIDS+=("$ZV_XVFB_PID")
  local i
  for i in $(seq 1 200); do
    [ -s "$numberFile" ] && break
    kill -0 "$ZV_XVFB_PID" 2>/dev/null || zv_fail "Xvfb did not start: $(cat "$ZV_TMP/xvfb.log")"
    sleep 0.05
  done
  [ -s "$numberFile" ] || zv_fail "Xvfb gave no display number"
  export DISPLAY=":$(tr -d '[:space:]' < "$numberFile")"
  unset WAYLAND_DISPLAY
  export SDL_VIDEODRIVER=x11
}

# zv_start_app <title pattern> <command...>: starts the program in the background with its
# standard output in $ZV_TMP/app.out and its standard error in $ZV_TMP/app.err, waits until
# its window is visible and sets ZV_APP_PID and ZV_WINDOW.
zv_start_app() {
  local pattern=$1
  shift
  "$@" > "$ZV_TMP/app.out" 2> "$ZV_TMP/app.err" &
  ZV_APP_PID=$!
  ZV_PIDS+=("$ZV_APP_PID")
  zv_wait_window "$pattern"
}

# Waits (at most 60 s) until a visible window whose title matches appears; sets ZV_WINDOW.
zv_wait_window() {
  ZV_WINDOW=$(timeout 60 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [ -n "$ZV_WINDOW" ] || zv_fail "no window named '$1' appeared; stderr: $(cat "$ZV_TMP/app.err" 2>/dev/null)"
}

# Pointer moves and clicks in window coordinates. Move before the first click, so the
# program has seen the pointer where the click lands.
zv_move() {
  xdotool mousemove --window "$ZV_WINDOW" "$1" "$2"
  sleep 0.1
}

zv_click() {
  zv_move "$1" "$2"
  xdotool click "${3:-1}"
  sleep 0.2
}

# zv_key <keysym...>: keys as xdotool names them (F2, Escape, Return, Left, ...).
zv_key() {
  xdotool key --delay 60 "$@"
  sleep 0.2
}

zv_type() {
  xdotool type --delay 60 "$1"
  sleep 0.2
}

# zv_screenshot <file.png>: the whole screen, then cut to the program's window, so pixel
# (x, y) of the file is pixel (x, y) of the window.
zv_screenshot() {
  local out=$1
  import -window root "$ZV_TMP/root.png" || zv_fail "screenshot failed"
  local X=0 Y=0 WIDTH=0 HEIGHT=0 SCREEN=0 WINDOW=0
  eval "$(xdotool getwindowgeometry --shell "$ZV_WINDOW")"
  convert "$ZV_TMP/root.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
}

# zv_pixel <file.png> <x> <y>: prints "r,g,b" with 8-bit components.
zv_pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:
}

# zv_expect_pixel <file.png> <x> <y> <r,g,b> [what]
zv_expect_pixel() {
  local got
  got=$(zv_pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || zv_fail "${5:-pixel} at ($2, $3) is $got, expected $4"
}

# zv_poll_pixel <x> <y> <r,g,b> [seconds]: screenshots until the pixel has the colour;
# returns 1 (without failing the test) if it does not within the time (30 s: on a loaded
# machine the sanitizer build can take seconds for one redraw).
zv_poll_pixel() {
  local deadline=$(( SECONDS + ${4:-30} ))
  while :; do
    zv_screenshot "$ZV_TMP/wait.png"
    [ "$(zv_pixel "$ZV_TMP/wait.png" "$1" "$2")" = "$3" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# zv_wait_pixel <x> <y> <r,g,b> [seconds]: screenshots until the pixel has the colour, so a
# test waits for a redraw instead of sleeping a guessed time.
zv_wait_pixel() {
  zv_poll_pixel "$@" ||
    zv_fail "pixel ($1, $2) never became $3 (last $(zv_pixel "$ZV_TMP/wait.png" "$1" "$2"))"
}

# zv_wait_menu [seconds]: waits until zenovar's menu loop takes clicks again after an action
# (a generation run, the planet check, a save), however long the action takes. The menu drops
# all input that came before it redraws the map after an action, so this clicks the "show
# lines" box until its tick appears, then clicks it off again until the tick goes; the map is
# drawn as before. The tick is drawn at the end of the redraw, just before the menu drops the
# pending input and waits, so once it shows, the next click or key is taken. A click is
# repeated only after 10 s without its tick: one that is merely slow must not be followed by
# another, which would turn the lines on again. The tick's top-left end is read, where
# neither pointer shape covers it.
zv_wait_menu() {
  local deadline=$(( SECONDS + ${1:-180} ))
  until zv_click 489 157; zv_poll_pixel 486 154 "$ZV_WHITE" 10; do
    [ "$SECONDS" -lt "$deadline" ] || zv_fail "the menu never took a click again"
  done
  until zv_click 489 157; zv_poll_pixel 486 154 "$ZV_BLUE" 10; do
    [ "$SECONDS" -lt "$deadline" ] || zv_fail "the menu never took the second click"
  done
}

# zv_wait_prompt [seconds]: waits until the prompt strip shows a question's white label. Keys
# for a dialog opened by a click wait for it: the menu reads the keys that come with the click
# as menu keys, and an editor drops the input that came before it started.
zv_wait_prompt() {
  zv_wait_colour 484 180 156 10 "$ZV_WHITE" 10 "${1:-30}"
}

# zv_wait_file <file> [seconds]: waits until the file exists (a save renames a complete file
# into place, so it is then whole). The menu may still be finishing the save: input for it
# waits for zv_wait_menu.
zv_wait_file() {
  local deadline=$(( SECONDS + ${2:-60} ))
  until [ -e "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || zv_fail "$1 was not written"
    sleep 0.1
  done
}

# zv_count_colour <file.png> <x> <y> <width> <height> <r,g,b>: prints how many pixels of the
# rectangle have exactly that colour.
zv_count_colour() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -fill black +opaque "rgb($6)" \
    -fill white -opaque "rgb($6)" -colorspace gray -format '%[fx:int(mean*w*h+0.5)]' info:
}

# zv_wait_colour <x> <y> <width> <height> <r,g,b> <at least> [seconds]: screenshots until the
# rectangle holds at least that many pixels of the colour.
zv_wait_colour() {
  local deadline=$(( SECONDS + ${7:-30} ))
  local n=0
  while :; do
    zv_screenshot "$ZV_TMP/wait.png"
    n=$(zv_count_colour "$ZV_TMP/wait.png" "$1" "$2" "$3" "$4" "$5")
    [ "$n" -ge "$6" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.1
  done
  zv_fail "the rectangle ${3}x${4} at ($1, $2) never held $6 pixels of $5 (last $n)"
}

# zv_wait_exit <pid> [seconds]: waits for the process to end and sets ZV_EXIT_CODE (not in
# a $(...) subshell: only this shell can collect its child's exit code).
zv_wait_exit() {
  local pid=$1 deadline=$(( SECONDS + ${2:-60} ))
  while kill -0 "$pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || zv_fail "process $pid did not end"
    sleep 0.05
  done
  ZV_EXIT_CODE=0
  wait "$pid" || ZV_EXIT_CODE=$?
  local kept=() p
  for p in "${ZV_PIDS[@]}"; do
    [ "$p" = "$pid" ] || kept+=("$p")
  done
  ZV_PIDS=("${kept[@]}")
}

# zv_quit [seconds]: ends zenovar with Esc and sets ZV_EXIT_CODE. Esc is pressed again while
# the program runs on: an Esc that comes while the menu redraws after an action is dropped
# with the rest of the pending input.
zv_quit() {
  local deadline=$(( SECONDS + ${1:-60} )) i
  while kill -0 "$ZV_APP_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    xdotool key Escape 2>/dev/null || true
    for i in $(seq 1 50); do
      kill -0 "$ZV_APP_PID" 2>/dev/null || break
      sleep 0.1
    done
  done
  zv_wait_exit "$ZV_APP_PID" 5
}

# zv_faketime <'YYYY-MM-DD hh:mm:ss'> <command...>: runs the command with the wall clock
# frozen at that moment (a known random seed); the monotonic clock keeps running, or the
# window's timers would stop.
zv_faketime() {
  local when=$1
  shift
  [ -f "$ZV_FAKETIME_LIB" ] || zv_fail "libfaketime not found at $ZV_FAKETIME_LIB"
  env LD_PRELOAD="$ZV_FAKETIME_LIB" FAKETIME="$when" FAKETIME_DONT_FAKE_MONOTONIC=1 "$@"
}

# The palette as the window shows it, by colour name, for zv_expect_pixel.
ZV_BLACK=0,0,0
ZV_BLUE=0,0,170
ZV_GREEN=0,170,0
ZV_CYAN=0,170,170
ZV_RED=170,0,0
ZV_MAGENTA=170,0,170
ZV_BROWN=170,85,0
ZV_LIGHTGREY=170,170,170
ZV_DARKGREY=85,85,85
ZV_LIGHTBLUE=85,85,255
ZV_LIGHTGREEN=85,255,85
ZV_LIGHTCYAN=85,255,255
ZV_LIGHTRED=255,85,85
ZV_LIGHTMAGENTA=255,85,255
ZV_YELLOW=255,255,85
ZV_WHITE=255,255,255

# Runs Circle from the Layout tab with the first answers and saves it with F2 into the game
# directory given, waiting until the three host files are there.
zv_circle_then_save() {
  local game="$1"
  zv_click 560 240   # the middle tab: "Layout"
  zv_click 560 306   # its row 2: "Circle"
  zv_wait_prompt
  zv_key Return Return Return Return  # #planets, map radius, #wormholes, homeworld radius
  # The run takes seven progress boxes of 250 ms; a key pressed while it runs would be read
  # and dropped, so F2 waits until the menu takes input again.
  zv_wait_menu
  zv_key F2
  zv_wait_file "$game/WORMHOLE.TXT"
  [ -f "$game/XYPLAN.DAT" ] || zv_fail "F2 wrote no XYPLAN.DAT"
}

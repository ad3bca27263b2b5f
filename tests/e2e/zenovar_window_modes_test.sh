#!/usr/bin/env bash
# zenovar's window without a window manager: Alt+Enter makes it cover the display with the
# whole picture centred between black borders, and a second Alt+Enter gives back the window
# and picture of before; on a desktop smaller than 640x480 the window starts at the top left,
# scaled down to fit, and clicks land where they are seen.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/xvfb_lib.sh"
zenovar="$build/zenovar/zenovar"
game="$ZV_TMP/game"
mkdir -p "$game"

# zv_geometry: "WIDTHxHEIGHT+X+Y" of the program's window.
zv_geometry() {
  local X=0 Y=0 WIDTH=0 HEIGHT=0 SCREEN=0 WINDOW=0
  eval "$(xdotool getwindowgeometry --shell "$ZV_WINDOW")"
  echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
}

zv_wait_geometry() {
  local i
  for i in $(seq 1 50); do
    [ "$(zv_geometry)" = "$1" ] && return 0
    sleep 0.1
  done
  zv_fail "the window is $(zv_geometry), expected $1"
}

# zv_expect_scaled <file.png> <scale> <left> <x> <y> <r,g,b> <what>: the window pixel that
# shows picture pixel (x, y) at that scale, the picture starting <left> pixels in.
zv_expect_scaled() {
  local wx wy
  wx=$(awk -v s="$2" -v l="$3" -v x="$4" 'BEGIN { print l + int((x + 0.5) * s) }')
  wy=$(awk -v s="$2" -v y="$5" 'BEGIN { print int((y + 0.5) * s) }')
  zv_expect_pixel "$1" "$wx" "$wy" "$6" "$7"
}

# A picture at scale s starting l pixels in: planet 1, the first Map button, the panel's edge.
zv_expect_picture() {
  local shot=$1 s=$2 l=$3 what=$4
  zv_expect_scaled "$shot" "$s" "$l" 81 155 "$ZV_YELLOW" "planet 1 ($what)"
  zv_expect_scaled "$shot" "$s" "$l" 490 280 "$ZV_BLUE" "button 1 ($what)"
  zv_expect_scaled "$shot" "$s" "$l" 639 300 "$ZV_DARKGREY" "menu box, right edge ($what)"
}

zv_start_xvfb 1920x1080x24
zv_start_app "^zenovar - " "$zenovar" "$game"
zv_wait_geometry 1280x960+320+60
zv_move 1200 940
zv_wait_pixel 163 311 "$ZV_YELLOW"

# zv_wait_picture <scale> <left> <what>: screenshots until the picture is drawn at that scale,
# instead of pausing for the redraw after a change of the window.
zv_wait_picture() {
  local i
  for i in $(seq 1 100); do
    zv_screenshot "$ZV_TMP/wait.png"
    (zv_expect_picture "$ZV_TMP/wait.png" "$1" "$2" "$3") 2>/dev/null && return 0
    sleep 0.1
  done
  zv_expect_picture "$ZV_TMP/wait.png" "$1" "$2" "$3"
}

zv_key alt+Return
zv_wait_geometry 1920x1080+0+0
zv_wait_picture 2.25 240 fullscreen
shot="$build/zenovar_fullscreen.png"
zv_screenshot "$shot"
zv_note "fullscreen without a window manager in $shot"
zv_expect_picture "$shot" 2.25 240 fullscreen
zv_expect_pixel "$shot" 100 540 "$ZV_BLACK" "left border"
zv_expect_pixel "$shot" 1800 540 "$ZV_BLACK" "right border"

zv_key alt+Return
zv_wait_geometry 1280x960+320+60
zv_wait_picture 2 0 "back in the window"
zv_screenshot "$ZV_TMP/back.png"
zv_expect_picture "$ZV_TMP/back.png" 2 0 "back in the window"
zv_quit
[ "$ZV_EXIT_CODE" = 0 ] || zv_fail "Esc ended zenovar with exit code $ZV_EXIT_CODE"
kill "$ZV_XVFB_PID"
wait "$ZV_XVFB_PID" 2>/dev/null || true

zv_start_xvfb 512x384x24
zv_start_app "^zenovar - " "$zenovar" "$game"
zv_wait_geometry 512x384+0+0
zv_move 480 376
zv_wait_pixel 65 124 "$ZV_YELLOW"
zv_screenshot "$ZV_TMP/small.png"
zv_expect_picture "$ZV_TMP/small.png" 0.8 0 "small desktop"
zv_click 448 192              # the middle tab, "Layout", at picture pixel (560, 240)
zv_wait_pixel 390 356 "$ZV_BLUE"  # its eighth button, at picture pixel (487, 445)
zv_quit
echo "PASS"

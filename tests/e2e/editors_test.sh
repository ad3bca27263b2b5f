# The manual editors and the .ZVR actions of zenovar in the real window under Xvfb: the drawn
# pointer held in the map area while an editor runs, two wormholes drawn with the mouse and
# written by F2, and a .ZVR saved, replaced by another map and loaded back.
# Usage: bash editors_test.sh <build dir> <source dir>
set -euo pipefail
build=$1
source "$2/tests/e2e/xvfb_lib.sh"
zenovar=$build/zenovar/zenovar
[ -x "$zenovar" ] || zv_fail "$zenovar is not built"

game=$ZV_TMP/game
mkdir -p "$game"

# Waits (at most 20 s) until the file exists.
wait_file() {
  local i
  for i in $(seq 1 200); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  zv_fail "$1 was not written"
}

# X and Y of the 500 planets of a XYPLAN.DAT, one planet a line (Extra left out).
positions() {
  od -An -v -tu2 -w6 "$1" | awk '{ print $1, $2 }'
}

# Presses F2 until XYPLAN.DAT's positions satisfy the test (equal / differ) against a file:
# an F2 pressed while an action still runs is discarded by the menu loop.
save_until() {
  local want=$1 reference=$2 i
  for i in $(seq 1 40); do
    zv_key F2
    if [ -s "$game/XYPLAN.DAT" ]; then
      if positions "$game/XYPLAN.DAT" | cmp -s - <(positions "$reference"); then
        [ "$want" = equal ] && return 0
      else
        [ "$want" = differ ] && return 0
      fi
    fi
    sleep 0.3
  done
  zv_fail "XYPLAN.DAT never came to $want from $(basename "$reference")"
}

# The crosshair's hot spot is at (x, y) and nothing of it is drawn at the system pointer's
# place (sx, y): white arm pixels above and left of the hot spot.
expect_pointer_at() {
  local shot=$1 x=$2 y=$3 sx=$4
  zv_expect_pixel "$shot" "$x" $((y - 4)) "$ZV_WHITE" "upper arm of the crosshair"
  zv_expect_pixel "$shot" $((x - 5)) "$y" "$ZV_WHITE" "left arm of the crosshair"
  [ "$(zv_pixel "$shot" "$sx" $((y - 4)))" != "$ZV_WHITE" ] || zv_fail "a pointer is drawn at x $sx"
  [ "$(zv_pixel "$shot" $((sx - 5)) "$y")" != "$ZV_WHITE" ] || zv_fail "a pointer is drawn at x $sx"
}

zv_start_xvfb
zv_start_app zenovar "$zenovar" "$game"
zv_wait_pixel 0 0 "$ZV_BLUE"  # the map frame: the menu loop is waiting
zv_move 560 400

zv_note "Homeworlds manual: the frame round race 1's name, the pointer held at x 479"
zv_click 560 215              # upper tab: "Special"
zv_click 560 283              # "Homeworlds manual"
zv_wait_pixel 482 45 "$ZV_WHITE"
zv_move 600 100
zv_screenshot "$ZV_TMP/homeworlds.png"
expect_pointer_at "$ZV_TMP/homeworlds.png" 479 100 600
for point in "600 100" "10 470" "470 10" "100 200" "200 300" "300 50" "50 400" "123 321" \
             "400 400" "350 120" "30 30"; do
  zv_click $point
done
zv_wait_pixel 482 145 "$ZV_BLACK"  # race 11's frame gone
zv_wait_menu                  # the planet check has run, the menu waits again

zv_note "Wormholes manual: one line ended with the left button, one with the right"
zv_click 560 305              # "Wormholes manual"
zv_key Escape
zv_type 2
zv_key Return Return Return   # 2 wormholes, "stable  ", "1000    "
zv_click 100 100
zv_move 200 150
zv_click 200 150 1
zv_click 600 300              # starts at x 479, where the pointer is held
zv_move 600 400
zv_screenshot "$ZV_TMP/wormholes.png"
expect_pointer_at "$ZV_TMP/wormholes.png" 479 400 600
zv_expect_pixel "$ZV_TMP/wormholes.png" 100 98 "$ZV_GREEN" "start circle of wormhole 1"
zv_expect_pixel "$ZV_TMP/wormholes.png" 202 150 "$ZV_GREEN" "end circle of wormhole 1"
zv_click 300 400 3
zv_move 560 400               # the pointer off the map, out of the picture
zv_screenshot "$ZV_TMP/wormholes-done.png"
[ "$(zv_pixel "$ZV_TMP/wormholes-done.png" 300 402)" != "$ZV_GREEN" ] ||
  zv_fail "the right-ended wormhole has an end circle"

zv_key F2
wait_file "$game/WORMHOLE.TXT"
expected=$(printf '1418 2582 1835 2374 1000 0.00\r\n3000 1747 2253 1330 -1000 0.00\r\n_')
[ "$(cat "$game/WORMHOLE.TXT"; printf _)" = "$expected" ] ||
  zv_fail "WORMHOLE.TXT is: $(od -c "$game/WORMHOLE.TXT")"
cp "$game/XYPLAN.DAT" "$ZV_TMP/saved.dat"
cp "$game/WORMHOLE.TXT" "$ZV_TMP/saved.txt"

zv_note "Save .ZVR, generate a Circle map, Load .ZVR: the positions come back"
zv_click 560 240              # middle tab: "Map"
zv_click 560 350              # "Save .ZVR"
zv_type mymap
zv_key Return
wait_file "$game/mymap.ZVR"
[ "$(stat -c %s "$game/mymap.ZVR")" = $((38 + 4 * 500 + 16 * 2)) ] || zv_fail "mymap.ZVR has the wrong size"

zv_note "Save .ZVR as äb: the file has that name in UTF-8, and unzvr äb finds it; Alt+x types nothing"
zv_click 560 350              # "Save .ZVR"
zv_key alt+x
zv_type 'äb'
zv_key Return
wait_file "$game/äb.ZVR"
mkdir "$ZV_TMP/unpack"
cp "$game/äb.ZVR" "$ZV_TMP/unpack/"
unzvr=$(cd "$build" && pwd)/unzvr/unzvr
(cd "$ZV_TMP/unpack" && "$unzvr" äb > "$ZV_TMP/unzvr.out") || zv_fail "unzvr äb: $(cat "$ZV_TMP/unzvr.out")"
[ "$(grep -c 'OK\.$' "$ZV_TMP/unzvr.out")" = 3 ] || zv_fail "unzvr äb: $(cat "$ZV_TMP/unzvr.out")"
cmp -s "$ZV_TMP/unpack/WORMHOLE.TXT" "$ZV_TMP/saved.txt" || zv_fail "unzvr äb did not unpack the saved map"

zv_click 560 240              # middle tab: "Layout"
zv_click 560 305              # "Circle"
zv_key Return Return Return Return
save_until differ "$ZV_TMP/saved.dat"

zv_click 560 215              # upper tab: "Map"
zv_click 560 328              # "Load .ZVR"
zv_type MYMAP                 # found in any letter case
zv_key Return
save_until equal "$ZV_TMP/saved.dat"
cmp -s "$game/WORMHOLE.TXT" "$ZV_TMP/saved.txt" || zv_fail "the wormholes did not come back"

zv_key Escape
zv_wait_exit "$ZV_APP_PID" 10
[ "$ZV_EXIT_CODE" = 0 ] || zv_fail "zenovar ended with $ZV_EXIT_CODE"
echo "editors: all checks passed"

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

# X and Y of the 500 planets of a XYPLAN.DAT, one planet a line (Extra left out).
positions() {
  od -An -v -tu2 -w6 "$1" | awk '{ print $1, $2 }'
}

# Presses F2 until XYPLAN.DAT's positions satisfy the test (equal / differ) against a file:
# an F2 pressed while an action still runs is discarded by the menu loop. Then waits until the
# menu takes input again.
save_until() {
  local want=$1 reference=$2 deadline=$(( SECONDS + 180 ))
  while [ "$SECONDS" -lt "$deadline" ]; do
    zv_key F2
    if [ -s "$game/XYPLAN.DAT" ]; then
      if positions "$game/XYPLAN.DAT" | cmp -s - <(positions "$reference"); then
        [ "$want" = equal ] && { zv_wait_menu; return 0; }
      else
        [ "$want" = differ ] && { zv_wait_menu; return 0; }
      fi
    fi
    sleep 0.3
  done
  zv_fail "XYPLAN.DAT never came to $want from $(basename "$reference")"
}

# The crosshair's hot spot comes to (x, y) and nothing of it is drawn at the system pointer's
# place (sx, y): white arm pixels above and left of the hot spot. The screen is kept in shot.
expect_pointer_at() {
  local shot=$1 x=$2 y=$3 sx=$4
  zv_wait_pixel "$x" $((y - 4)) "$ZV_WHITE"
  zv_wait_pixel $((x - 5)) "$y" "$ZV_WHITE"
  cp "$ZV_TMP/wait.png" "$shot"
  [ "$(zv_pixel "$shot" "$sx" $((y - 4)))" != "$ZV_WHITE" ] || zv_fail "a pointer is drawn at x $sx"
  [ "$(zv_pixel "$shot" $((sx - 5)) "$y")" != "$ZV_WHITE" ] || zv_fail "a pointer is drawn at x $sx"
}

# wait_tab <buttons>: waits until the menu shows the tab of that many buttons (Special 2,
# Map 5, Layout 8): its last button blue left of the text, no button below it. Two clicks that come together
# are one click where the pointer is at the end, so each tab click waits for its tab.
wait_tab() {
  local last=$(( 283 + 23 * ($1 - 1) )) deadline=$(( SECONDS + 30 ))
  until zv_poll_pixel 487 "$last" "$ZV_BLUE" 30 &&
        [ "$(zv_pixel "$ZV_TMP/wait.png" 487 $((last + 23)))" = "$ZV_BLACK" ]; do
    [ "$SECONDS" -lt "$deadline" ] || zv_fail "the menu never showed the tab of $1 buttons"
    sleep 0.1
  done
}

zv_start_xvfb
zv_start_app zenovar "$zenovar" "$game"
zv_wait_pixel 0 0 "$ZV_BLUE"  # the map frame
zv_wait_menu                  # the menu loop is waiting
zv_move 560 400

zv_note "Homeworlds manual: the frame round race 1's name, the pointer held at x 479"
zv_click 560 215              # upper tab: "Special"
wait_tab 2
zv_click 560 283              # "Homeworlds manual"
zv_wait_pixel 482 45 "$ZV_WHITE"
zv_move 600 100
expect_pointer_at "$ZV_TMP/homeworlds.png" 479 100 600
# A click waits until its race's frame goes: two presses read together place one homeworld.
race=1
for point in "600 100" "10 470" "470 10" "100 200" "200 300" "300 50" "50 400" "123 321" \
             "400 400" "350 120" "30 30"; do
  zv_click $point
  zv_wait_pixel 482 $((35 + 10 * race)) "$ZV_BLACK"
  race=$((race + 1))
done
zv_wait_menu                  # the planet check has run, the menu waits again

zv_note "Wormholes manual: one line ended with the left button, one with the right"
zv_click 560 305              # "Wormholes manual"
zv_wait_prompt                # the editor drops the input that came before it
zv_key Escape
zv_type 2
zv_key Return Return Return   # 2 wormholes, "stable  ", "1000    "
# The editor takes a wormhole's end where the pointer last moved before the button was read,
# so each click waits for what it drew before the pointer moves on: a start or end circle
# (read where the crosshair leaves it visible), and after the last end the map redrawn by
# the menu, the band's dotted line now solid.
zv_click 100 100
zv_wait_pixel 101 102 "$ZV_GREEN"
zv_move 200 150
zv_click 200 150 1
zv_wait_pixel 201 152 "$ZV_GREEN"
zv_click 600 300              # starts at x 479, where the pointer is held
zv_wait_pixel 478 302 "$ZV_GREEN"
zv_move 600 400
expect_pointer_at "$ZV_TMP/wormholes.png" 479 400 600
zv_expect_pixel "$ZV_TMP/wormholes.png" 100 98 "$ZV_GREEN" "start circle of wormhole 1"
zv_expect_pixel "$ZV_TMP/wormholes.png" 202 150 "$ZV_GREEN" "end circle of wormhole 1"
zv_click 300 400 3
zv_wait_colour 300 300 180 101 "$ZV_GREEN" 170
zv_move 560 400               # the pointer off the map, out of the picture
zv_screenshot "$ZV_TMP/wormholes-done.png"
[ "$(zv_pixel "$ZV_TMP/wormholes-done.png" 300 402)" != "$ZV_GREEN" ] ||
  zv_fail "the right-ended wormhole has an end circle"

zv_key F2
zv_wait_file "$game/WORMHOLE.TXT"
expected=$(printf '1418 2582 1835 2374 1000 0.00\r\n3000 1747 2253 1330 -1000 0.00\r\n_')
[ "$(cat "$game/WORMHOLE.TXT"; printf _)" = "$expected" ] ||
  zv_fail "WORMHOLE.TXT is: $(od -c "$game/WORMHOLE.TXT")"
cp "$game/XYPLAN.DAT" "$ZV_TMP/saved.dat"
cp "$game/WORMHOLE.TXT" "$ZV_TMP/saved.txt"
zv_wait_menu                  # the save has ended

zv_note "Save .ZVR, generate a Circle map, Load .ZVR: the positions come back"
zv_click 560 240              # middle tab: "Map"
wait_tab 5
zv_click 560 350              # "Save .ZVR"
zv_wait_prompt
zv_type mymap
zv_key Return
zv_wait_file "$game/mymap.ZVR"
zv_wait_menu
[ "$(stat -c %s "$game/mymap.ZVR")" = $((38 + 4 * 500 + 16 * 2)) ] || zv_fail "mymap.ZVR has the wrong size"

zv_note "Save .ZVR as äb: the file has that name in UTF-8, and unzvr äb finds it; Alt+x types nothing"
zv_click 560 350              # "Save .ZVR"
zv_wait_prompt
zv_key alt+x
zv_type 'äb'
zv_key Return
zv_wait_file "$game/äb.ZVR"
zv_wait_menu
mkdir "$ZV_TMP/unpack"
cp "$game/äb.ZVR" "$ZV_TMP/unpack/"
unzvr=$(cd "$build" && pwd)/unzvr/unzvr
(cd "$ZV_TMP/unpack" && "$unzvr" äb > "$ZV_TMP/unzvr.out") || zv_fail "unzvr äb: $(cat "$ZV_TMP/unzvr.out")"
[ "$(grep -c 'OK\.$' "$ZV_TMP/unzvr.out")" = 3 ] || zv_fail "unzvr äb: $(cat "$ZV_TMP/unzvr.out")"
cmp -s "$ZV_TMP/unpack/WORMHOLE.TXT" "$ZV_TMP/saved.txt" || zv_fail "unzvr äb did not unpack the saved map"

zv_click 560 240              # middle tab: "Layout"
wait_tab 8
zv_click 560 305              # "Circle"
zv_wait_prompt
zv_key Return Return Return Return
save_until differ "$ZV_TMP/saved.dat"

zv_click 560 215              # upper tab: "Map"
wait_tab 5
zv_click 560 328              # "Load .ZVR"
zv_wait_prompt
zv_type MYMAP                 # found in any letter case
zv_key Return
save_until equal "$ZV_TMP/saved.dat"
cmp -s "$game/WORMHOLE.TXT" "$ZV_TMP/saved.txt" || zv_fail "the wormholes did not come back"

zv_quit
[ "$ZV_EXIT_CODE" = 0 ] || zv_fail "zenovar ended with $ZV_EXIT_CODE"
echo "editors: all checks passed"

#!/usr/bin/env bash
# zenovar in a real window under Xvfb: started on an empty directory it shows the standard
# map and the side panel; the tab headers switch the menu; the check box ticks; Esc quits
# with exit code 0, having printed only the banner and written nothing.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/xvfb_lib.sh"
zenovar="$build/zenovar/zenovar"
game="$ZV_TMP/game"
mkdir -p "$game"

zv_start_xvfb
zv_start_app "^zenovar - " "$zenovar" "$game"
zv_move 600 470            # park the pointer over the panel, away from what is checked
zv_wait_pixel 81 155 "$ZV_YELLOW"
shot="$build/zenovar_window_test.png"
zv_screenshot "$shot"
zv_note "screenshot in $shot"

# The map: planet 1 of the standard map with race 1's ring, the blue frame, the dashed grid.
zv_expect_pixel "$shot" 81 155 "$ZV_YELLOW" "planet 1"
zv_expect_pixel "$shot" 83 155 "$ZV_CYAN" "race 1's ring"
zv_expect_pixel "$shot" 0 300 "$ZV_BLUE" "frame"
zv_expect_pixel "$shot" 479 300 "$ZV_BLUE" "frame"
blue_on_grid=0
for y in $(seq 300 315); do
  [ "$(zv_pixel "$shot" 240 "$y")" = "$ZV_BLUE" ] && blue_on_grid=$((blue_on_grid + 1))
done
[ "$blue_on_grid" -ge 8 ] && [ "$blue_on_grid" -le 12 ] || zv_fail "grid line at x 240 is not dashed ($blue_on_grid of 16 blue)"
# The panel: check boxes with only "wormholes" ticked, the menu box, the Map tab's five buttons.
zv_expect_pixel "$shot" 484 152 "$ZV_LIGHTGREY" "check box outline"
zv_expect_pixel "$shot" 489 157 "$ZV_BLUE" "show lines unticked"
zv_expect_pixel "$shot" 489 170 "$ZV_WHITE" "wormholes ticked"
zv_expect_pixel "$shot" 483 300 "$ZV_LIGHTGREY" "menu box, left edge"
zv_expect_pixel "$shot" 639 300 "$ZV_DARKGREY" "menu box, right edge"
zv_expect_pixel "$shot" 490 280 "$ZV_BLUE" "button 1"
zv_expect_pixel "$shot" 490 375 "$ZV_BLUE" "button 5"
zv_expect_pixel "$shot" 490 398 "$ZV_BLACK" "no button 6 on Map"

# Middle tab: Layout with eight buttons; upper tab twice: Map, then Special with two.
zv_click 560 240
zv_wait_pixel 487 445 "$ZV_BLUE"
zv_click 560 215
zv_wait_pixel 490 398 "$ZV_BLACK"
zv_click 560 215
zv_wait_pixel 490 329 "$ZV_BLACK"
zv_screenshot "$ZV_TMP/special.png"
zv_expect_pixel "$ZV_TMP/special.png" 490 306 "$ZV_BLUE" "button 2 on Special"

# The "show lines" box ticks and race 1's line appears.
# The pointer leaves first: its arrow is white at the very pixel that is read.
zv_click 489 157
zv_move 600 470
zv_wait_pixel 489 157 "$ZV_WHITE"
# Race 1's line runs from the map's edge level with its name (479, 46) to planet 1 (81, 155),
# in the grid's dashes: about half of its 21 pixels in this stretch.
zv_wait_colour 270 95 21 12 "$ZV_CYAN" 8

zv_quit
[ "$ZV_EXIT_CODE" = 0 ] || zv_fail "Esc ended zenovar with exit code $ZV_EXIT_CODE"
[ "$(wc -l < "$ZV_TMP/app.out")" = 2 ] || zv_fail "standard output is not the two banner lines: $(cat "$ZV_TMP/app.out")"
grep -q '^zenovar 1\.0 ' "$ZV_TMP/app.out" || zv_fail "no banner"
[ -z "$(ls -A "$game")" ] || zv_fail "quitting wrote into the game directory: $(ls -A "$game")"
echo "PASS"

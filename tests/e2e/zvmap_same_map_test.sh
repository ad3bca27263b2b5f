#!/usr/bin/env bash
# The window and zvmap make the same map: zenovar under Xvfb with ZENOVAR_SEED, a Circle run
# answered with Enter, F2; the line it wrote to standard error, run as it stands, makes a
# game directory byte for byte equal to the one the window saved.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/xvfb_lib.sh"
zenovar="$build/zenovar/zenovar"
zvmap="$build/zvmap/zvmap"
game="$ZV_TMP/game"
mkdir -p "$game"

zv_start_xvfb
zv_start_app "^zenovar - " env ZENOVAR_SEED=0x2026DEC4 "$zenovar" "$game"
zv_move 600 470
zv_wait_pixel 81 155 "$ZV_YELLOW"  # the standard map is up

zv_circle_then_save "$game"
zv_quit
[ "$ZV_EXIT_CODE" = 0 ] || zv_fail "zenovar ended with $ZV_EXIT_CODE"

line=$(grep '^zvmap generate ' "$ZV_TMP/app.err") || zv_fail "no zvmap line on standard error: $(cat "$ZV_TMP/app.err")"
[ "$(grep -c '^zvmap generate ' "$ZV_TMP/app.err")" = 1 ] || zv_fail "more than one line for one run"
expected="zvmap generate circle --seed 0x2026DEC4 --planets 500 --map-radius 1000 --wormholes 10 --homeworld-radius 500"
[ "$line" = "$expected" ] || zv_fail "the line is '$line'"
zv_note "zenovar wrote: $line"

read -r -a words <<< "$line"
"$zvmap" "${words[@]:1}" --out "$ZV_TMP/zvmap" > "$ZV_TMP/zvmap.out"
[ "$(cat "$ZV_TMP/zvmap.out")" = "$line" ] || zv_fail "zvmap printed $(cat "$ZV_TMP/zvmap.out")"
diff -r "$game" "$ZV_TMP/zvmap" > /dev/null || zv_fail "the window's and zvmap's game directories differ"
zv_note "the game directories are equal byte for byte"

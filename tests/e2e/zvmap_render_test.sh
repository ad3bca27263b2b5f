#!/usr/bin/env bash
# zvmap render against the real window under Xvfb: the standard map that zenovar shows in an
# empty game directory, cut to its 480 x 480 map area, equals `zvmap render standard` pixel
# for pixel; and a game directory converted by zvmap shows the same in both.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
source "$(dirname "$0")/xvfb_lib.sh"
zenovar="$build/zenovar/zenovar"
zvmap="$build/zvmap/zvmap"

# same_area <zvmap picture> <what>: screenshots until the window's map area equals the
# picture (the pointer may still be on its way out of the map), at most 10 s.
same_area() {
  local differ=unknown i
  for i in $(seq 1 50); do
    zv_screenshot "$ZV_TMP/window.png"
    convert "$ZV_TMP/window.png" -crop 480x480+0+0 +repage "$ZV_TMP/area.png"
    differ=$(compare -metric AE "$ZV_TMP/area.png" "$1" null: 2>&1) || true
    [ "$differ" = 0 ] && break
    sleep 0.2
  done
  [ "$differ" = 0 ] || zv_fail "$2: $differ pixels differ between the window and zvmap render"
  zv_note "$2: the window's map area equals zvmap render"
}

zv_start_xvfb
for map in standard demo; do
  game="$ZV_TMP/$map"
  mkdir -p "$game"
  [ "$map" = demo ] && "$zvmap" convert "$source_dir/scripts/demo/DEMO.ZVR" "$game"
  source=$([ "$map" = demo ] && echo "$game" || echo standard)
  "$zvmap" render "$source" -o "$ZV_TMP/$map.png"
  zv_start_app "^zenovar - " "$zenovar" "$game"
  zv_move 600 470  # the pointer over the side panel, off the map
  zv_wait_pixel 0 0 "$ZV_BLUE"
  zv_wait_colour 1 1 478 478 "$ZV_YELLOW" 300
  same_area "$ZV_TMP/$map.png" "$map map"
  zv_quit
done

#!/usr/bin/env bash
# Reads while another program saves: a loop of saves of two maps into one directory, and
# meanwhile zvmap convert from it and zenovar's LOAD (F3) under Xvfb, whose map F2 then
# writes back. Every set read is one of the two maps, never a mix.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/xvfb_lib.sh"
zvmap="$build/zvmap/zvmap"
zenovar="$build/zenovar/zenovar"
game="$ZV_TMP/game"

"$zvmap" generate circle --seed 3 --out "$ZV_TMP/a" > /dev/null
"$zvmap" generate circle --seed 8 --wormholes 20 --out "$ZV_TMP/b" > /dev/null
"$zvmap" convert "$ZV_TMP/a" "$ZV_TMP/a.json"
"$zvmap" convert "$ZV_TMP/b" "$ZV_TMP/b.json"
set_of() { cat "$1/XYPLAN.DAT" "$1/HOMEWRLD.INI" "$1/WORMHOLE.TXT" | md5sum | cut -d' ' -f1; }
set_a=$(set_of "$ZV_TMP/a")
set_b=$(set_of "$ZV_TMP/b")
cp -r "$ZV_TMP/a" "$game"

# Saves of the two maps one after the other until the file "stop" appears.
start_saver() {
  rm -f "$ZV_TMP/stop"
  (
    while [ ! -e "$ZV_TMP/stop" ]; do
      "$zvmap" generate circle --seed 3 --out "$game" > /dev/null
      "$zvmap" generate circle --seed 8 --wormholes 20 --out "$game" > /dev/null
    done
  ) &
  saver=$!
  ZV_PIDS+=("$saver")
}
stop_saver() {
  touch "$ZV_TMP/stop"
  wait "$saver"
}

start_saver
mixed=0
for i in $(seq 1 200); do
  "$zvmap" convert "$game" "$ZV_TMP/seen.json"
  cmp -s "$ZV_TMP/seen.json" "$ZV_TMP/a.json" || cmp -s "$ZV_TMP/seen.json" "$ZV_TMP/b.json" || mixed=$((mixed + 1))
done
stop_saver
[ "$mixed" -eq 0 ] || zv_fail "zvmap convert read a mixed set in $mixed of 200 reads"
zv_note "zvmap convert: 200 reads during saves, each one map"

zv_start_xvfb
zv_start_app "^zenovar - " "$zenovar" "$game"
zv_wait_menu
for round in $(seq 1 15); do
  start_saver
  sleep "0.$((RANDOM % 3))$((RANDOM % 10))"
  zv_key F3
  sleep 0.3
  stop_saver
  zv_wait_menu
  rm "$game/XYPLAN.DAT" "$game/HOMEWRLD.INI" "$game/WORMHOLE.TXT"
  zv_key F2
  zv_wait_file "$game/WORMHOLE.TXT"
  for _ in $(seq 1 100); do
    [ -e "$game/.zenovar-save.journal" ] || break
    sleep 0.05
  done
  seen=$(set_of "$game")
  [ "$seen" = "$set_a" ] || [ "$seen" = "$set_b" ] || zv_fail "round $round: F3 took a mixed set, which F2 wrote back"
done
zv_note "zenovar: 15 loads during saves, each one map"
zv_quit
[ "$ZV_EXIT_CODE" = 0 ] || zv_fail "exit code $ZV_EXIT_CODE after Esc"
echo "PASS"

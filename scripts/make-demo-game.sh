#!/usr/bin/env bash
# Makes a ready demo game directory: a host game configuration file, and the host files of a
# demo map (a Circle of Galaxies made with zenovar, kept as scripts/demo/DEMO.ZVR) unpacked
# with unzvr. Usage: make-demo-game.sh <build dir> <demo directory>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
demo=$2
mkdir -p "$demo"
cd "$demo"
if [ ! -f PMASTER.CFG ]; then
  printf '%s\r\n' "# Host game configuration (demo)" "GameName=Demo" \
    "Homeworlds=1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11" > PMASTER.CFG
fi
cp "$here/demo/DEMO.ZVR" DEMO.ZVR
"$build/unzvr/unzvr" DEMO > /dev/null

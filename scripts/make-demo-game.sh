#!/usr/bin/env bash
# Makes a ready demo game directory: a host game configuration file for the homeworld line
# to go into, and nothing else, so zenovar starts on its standard map there.
set -euo pipefail
demo=$2
mkdir -p "$demo"
if [ ! -f "$demo/PMASTER.CFG" ]; then
  printf '%s\r\n' "# Host game configuration (demo)" "GameName=Demo" "Homeworlds=1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11" > "$demo/PMASTER.CFG"
fi

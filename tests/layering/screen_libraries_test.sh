#!/usr/bin/env bash
# The layering the build keeps: the programs given here (built over common, the core
# platform libraries and the program cores only) must not load SDL (nor the Xlib its window uses), ncurses or libpng.
# A library that starts linking one of them, or a core file that starts using it, shows here.
# Programs after --png-allowed may load libpng, whose job is theirs (zvmap writes pictures).
set -euo pipefail
status=0
forbidden='lib(SDL2|X11|ncurses|tinfo|png)[^ ]*'
count=0
for program in "$@"; do
  if [ "$program" = --png-allowed ]; then
    forbidden='lib(SDL2|X11|ncurses|tinfo)[^ ]*'
    continue
  fi
  count=$((count + 1))
  if ! loaded=$(ldd "$program" 2>&1); then
    case "$loaded" in
      *"not a dynamic executable"*) continue ;;  # a static program loads nothing
      *) echo "cannot inspect $program: $loaded"; status=1; continue ;;
    esac
  fi
  if screen=$(grep -oE "$forbidden" <<<"$loaded"); then
    echo "$(basename "$program") loads $(tr '\n' ' ' <<<"$screen")"
    status=1
  fi
done
[ $status -eq 0 ] && echo "no screen library in $count programs"
exit $status

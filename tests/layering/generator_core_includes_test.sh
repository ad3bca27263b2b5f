#!/usr/bin/env bash
# The generator core includes only its own headers, common's and the standard library's:
# no header of the window, the widgets or the platform, not even one that links nothing.
set -euo pipefail
core="$1/generators"
if found=$(grep -nE '#include "' "$core"/*.h "$core"/*.cpp "$core"/*.inc 2>/dev/null |
           grep -vE '#include "(common|generators)/'); then
  echo "the generator core includes outside headers:"
  echo "$found"
  exit 1
fi
echo "the generator core includes only common and its own headers"

#!/usr/bin/env bash
# Installs what the browser build and its tests need, beside scripts/install-deps.sh: Debian's
# Emscripten with CMake and make, the two header-only pieces the core compiles in (SDL2_gfx's
# font data, nlohmann-json), Chromium for the headless page tests, Node with npm for the
# pinned test and zip packages. Only what is missing, with sudo when not root.
set -euo pipefail
packages=(emscripten cmake make libsdl2-gfx-dev nlohmann-json3-dev chromium nodejs npm python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node and npm may come from elsewhere than Debian (a newer Node on the machine): take them
# when they answer.
if command -v node >/dev/null && command -v npm >/dev/null; then
  kept=()
  for p in "${missing[@]}"; do [[ $p == nodejs || $p == npm ]] || kept+=("$p"); done
  missing=("${kept[@]}")
fi
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

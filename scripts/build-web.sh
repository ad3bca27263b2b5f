#!/usr/bin/env bash
# Builds zenovar for the browser into build/web/: our page (index.html, screen.js, page.js,
# the icon), the module (zenovar.js, zenovar.wasm) and the zip library (fflate.js, from the
# pinned npm packages). Also the generator check for Node (build/web-build/tests/web/).
# Needs scripts/install-web-deps.sh. Usage: scripts/build-web.sh [-jN]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:--j6}
# Debian's emcc finds its JavaScript modules (acorn) through NODE_PATH, and must run on
# Debian's own Python: another python3 earlier on PATH can break it.
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
for tool in emcmake emcc node npm; do
  command -v "$tool" >/dev/null || { echo "build-web.sh: $tool is missing: run scripts/install-web-deps.sh" >&2; exit 1; }
done
[ -d node_modules ] && [ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund --loglevel=error

emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release -DZV_WERROR=ON >/dev/null
cmake --build build/web-build "$jobs" --target zenovar generate_check

out=build/web
rm -rf "$out"
mkdir -p "$out"
cp build/web-build/zenovar/zenovar.js build/web-build/zenovar/zenovar.wasm "$out"/
cp platform/web/index.html platform/web/screen.js platform/web/page.js platform/web/page.css \
   platform/web/icon.svg "$out"/
cp node_modules/fflate/umd/index.js "$out"/fflate.js
echo "build-web.sh: the page is in $out/ (try: python3 -m http.server -d $out)"

#!/usr/bin/env bash
# Builds the .deb from the build directory with cpack, as a packager would, and unpacks it
# with dpkg -x into <out>/root for the tests that look at the installed package.
# Usage: build_package.sh <build dir> <out dir>
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" ||
  { cat "$out/cpack.log"; exit 1; }
debs=("$out"/*.deb)
[ "${#debs[@]}" = 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb in $out"; exit 1; }
dpkg-deb -x "${debs[0]}" "$out/root"
echo "PASS: ${debs[0]##*/}"

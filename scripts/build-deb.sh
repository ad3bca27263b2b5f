#!/usr/bin/env bash
# Builds the Debian package from nothing: installs what is missing, configures a release
# build without the tests and benchmarks, with Debian's hardening flags, and runs
# cpack -G DEB. Prints the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
build=build/deb
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
rm -rf "$build"
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS) \
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZV_TESTS=OFF -DZV_BENCH=OFF > /dev/null
cmake --build "$build" -j"$(nproc)" > /dev/null
(cd "$build" && cpack -G DEB > /dev/null)
ls "$PWD/$build"/package/*.deb

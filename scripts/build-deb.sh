#!/usr/bin/env bash
# Builds the Debian package from nothing: installs what the package build needs and is
# missing (not the test toolchain), configures a release build without the tests and
# benchmarks, with Debian's hardening flags, builds it with JOBS jobs (default: all cores)
# and runs cpack -G DEB. Prints a line for each stage, then the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "build-deb.sh: JOBS must be a whole number above 0, not '$jobs'" >&2; exit 2; }
build=build/deb
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# stage <what> <command...>: the command's output is shown only when it fails.
stage() {
  local what=$1
  shift
  echo "== $what" >&2
  "$@" > "$log" 2>&1 || { cat "$log" >&2; echo "build-deb.sh: $what failed" >&2; exit 1; }
}

echo "== installing what the package build needs" >&2
./scripts/install-deps.sh package >&2
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
rm -rf "$build"
stage "configuring $build" env \
  CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)" \
  CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZV_TESTS=OFF -DZV_BENCH=OFF
stage "building with $jobs jobs" cmake --build "$build" -j"$jobs"
stage "packaging with cpack" bash -c "cd '$build' && cpack -G DEB"
ls "$PWD/$build"/package/*.deb

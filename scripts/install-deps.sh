#!/usr/bin/env bash
# Installs the Debian packages needed to build, run, test and package the programs; only
# what is missing, with sudo when not root. Packaging and its checks need dpkg-dev (cpack's
# dependency list), file (cpack finds the programs with it), lintian, appstream and
# desktop-file-utils. zvmap links nettle for the SHA-256 of its map page; the page's test runs
# Debian's chromium over puppeteer-core with Node and npm (taken from elsewhere when they
# answer, as a newer Node on the machine).
# Usage: install-deps.sh [package]
#   package: only what building the .deb needs (scripts/build-deb.sh), no test toolchain.
set -euo pipefail
# Building the programs and the package: the compiler, CMake, the libraries, and cpack's
# dpkg-shlibdeps (dpkg-dev) and file.
package_build=(build-essential cmake pkg-config
               libsdl2-dev libsdl2-gfx-dev libx11-dev libpng-dev libncurses-dev libcli11-dev
               nlohmann-json3-dev nettle-dev dpkg-dev file)
# The tests, benchmarks, sanitizers and fuzzers, the checks of the package, and the shells
# whose completion scripts are tried (zsh, fish).
tests=(clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev parallel
       xvfb xauth xdotool x11-utils imagemagick libfaketime tmux procps python3 xxd
       lintian appstream desktop-file-utils groff-base man-db chromium zsh fish)
case "${1:-all}" in
  package) packages=("${package_build[@]}") ;;
  all) packages=("${package_build[@]}" "${tests[@]}") ;;
  *) echo "Usage: $0 [package]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${1:-all}" = all ] && { ! command -v node > /dev/null || ! command -v npm > /dev/null; }; then
  for p in nodejs npm; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
fi
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

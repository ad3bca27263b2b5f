#!/usr/bin/env bash
# zenovar's command line and start-up failures, each under the banner with exit code 1:
# no argument, too many, a directory that is missing or a file, and no display at all.
set -euo pipefail
build=$(cd "$1" && pwd)
zenovar="$build/zenovar/zenovar"
tmp=$(cd "$(mktemp -d "${TMPDIR:-/tmp}/zv-cli.XXXXXX")" && pwd -P)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# expect <message> <args...>: the banner's two lines, the message, an empty line; exit code 1.
expect() {
  local message=$1
  shift
  local rc=0
  (cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$zenovar" "$@") > "$tmp/out" 2> "$tmp/err" || rc=$?
  [ "$rc" = 1 ] || fail "zenovar $* ended with $rc, expected 1"
  head -n 1 "$tmp/out" | grep -q '^zenovar 1\.0 ' || fail "zenovar $*: no banner first"
  { head -n 2 "$tmp/out"; printf '%s\n\n' "$message"; } > "$tmp/expected"
  cmp -s "$tmp/out" "$tmp/expected" || fail "zenovar $*: output was: $(cat "$tmp/out")"
}

mkdir "$tmp/game"
touch "$tmp/file"
expect 'Usage: zenovar <directory>'
expect 'Too many arguments.' a b
expect "Verzeichnis $tmp/missing/ nicht gefunden" missing
expect "Verzeichnis $tmp/file/ nicht gefunden" file
rc=0
(cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$zenovar" game) > "$tmp/out" 2> "$tmp/err" || rc=$?
[ "$rc" = 1 ] || fail "without a display zenovar ended with $rc"
[ "$(wc -l < "$tmp/out")" = 3 ] && tail -n 1 "$tmp/out" | grep -q '^Grphics-Error: .\+' || fail "no 'Grphics-Error: ' line: $(cat "$tmp/out")"
[ -z "$(ls -A "$tmp/game")" ] || fail "files were written"
echo "PASS"

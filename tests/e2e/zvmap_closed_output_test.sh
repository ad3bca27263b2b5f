#!/usr/bin/env bash
# zvmap with standard output closed or full ends with code 1 and says so on standard error,
# as unzvr does; and a message quoting a file's key shows its control characters escaped.
set -euo pipefail
build=$(cd "$1" && pwd)
zvmap="$build/zvmap/zvmap"
work=$(mktemp -d "${TMPDIR:-/tmp}/zv-closed.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for how in closed full; do
  for command in "report standard" "layouts" "--help" "generate circle --seed 1 -o $work/game/"; do
    set +e
    if [ "$how" = closed ]; then $zvmap $command >&- 2> "$work/err"; else $zvmap $command > /dev/full 2> "$work/err"; fi
    code=$?
    set -e
    [ "$code" = 1 ] || fail "zvmap $command with standard output $how: exit $code"
    grep -q "^zvmap: standard output: cannot be written" "$work/err" || fail "zvmap $command, $how: $(cat "$work/err")"
  done
done
# Nothing for standard output, nothing lost: -q with a file output still succeeds.
$zvmap convert standard "$work/map.json" -q >&- 2> "$work/err" || fail "convert -q with standard output closed: $(cat "$work/err")"

printf '%s' '{"format": "zenovar-map", "version": 1, "\u001b[2J\u001b[31mred\n": 1}' > "$work/bad.json"
set +e
$zvmap report "$work/bad.json" > /dev/null 2> "$work/err"
set -e
grep -q $'\033' "$work/err" && fail "an escape character from the file reached the terminal"
[ "$(cat "$work/err")" = "zvmap: $work/bad.json: \\x1b[2J\\x1b[31mred\\n: unknown key" ] || fail "message: $(cat "$work/err")"
echo "PASS"

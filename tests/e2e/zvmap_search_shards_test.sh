#!/usr/bin/env bash
# zvmap search split into shards run by GNU parallel on this machine, one thread each, as the
# README shows it: the merged shards give exactly the result of one search over the whole
# range on all cores, text and JSON; and the progress line appears only on a terminal.
set -euo pipefail
build=$(cd "$1" && pwd)
zvmap=$build/zvmap/zvmap
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}
command -v parallel > /dev/null || fail "GNU parallel is not installed (Debian: parallel)"

recipe=(circle --planets 300 --keep 5)
seq 0 7 | parallel --will-cite --halt now,fail=1 -j 4 \
  "$zvmap search ${recipe[*]} --from \$((70000 + {} * 40)) --count 40 --jobs 1 --json > $work/shard-{}.json" ||
  fail "a shard did not run"
[ "$(ls "$work"/shard-*.json | wc -l)" = 8 ] || fail "not eight shards"

"$zvmap" search "${recipe[@]}" --from 70000 --count 320 --json > "$work/one.json" 2> "$work/one.err"
"$zvmap" search --merge "$work"/shard-*.json --json > "$work/merged.json" 2> "$work/merged.err"
cmp "$work/one.json" "$work/merged.json" || fail "the merged shards differ from one search"
"$zvmap" search "${recipe[@]}" --from 70000 --count 320 > "$work/one.txt"
"$zvmap" search --merge "$work"/shard-*.json > "$work/merged.txt"
cmp "$work/one.txt" "$work/merged.txt" || fail "the merged text differs"
grep -q "^320 maps measured, 0 stopped at the batch budget$" "$work/merged.txt" || fail "$(cat "$work/merged.txt")"
[ ! -s "$work/one.err" ] && [ ! -s "$work/merged.err" ] || fail "standard error not empty: $(cat "$work"/*.err)"

# A shard missing from the middle leaves a gap, which the merge refuses.
if "$zvmap" search --merge "$work"/shard-[0-24-7].json > /dev/null 2> "$work/gap.err"; then
  fail "a gap was merged"
fi
grep -q "leave a gap" "$work/gap.err" || fail "gap: $(cat "$work/gap.err")"
# On a terminal (script gives one) the progress line is shown and rubbed out at the end.
command -v script > /dev/null || fail "script is not installed (Debian: bsdutils)"
script -qec "$zvmap search circle --from 1 --count 30000 --jobs 2 > /dev/null" /dev/null > "$work/tty.out"
grep -q "of 30000 maps, [0-9]* maps/s, best [01]\.[0-9][0-9], .* left" "$work/tty.out" ||
  fail "no progress line on a terminal: $(cat -A "$work/tty.out" | head -c 300)"
echo "PASS"

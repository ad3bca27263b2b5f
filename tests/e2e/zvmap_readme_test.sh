#!/usr/bin/env bash
# The README's zvmap example, run as it stands: ten maps with fixed seeds in directories of
# their own, their recipes, and a picture of one; each recipe makes its map again.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

example=$(awk '/<!-- zvmap example/ { start = 1; next } start && /^```sh/ { inside = 1; next }
               inside && /^```/ { exit } inside { print }' "$source_dir/README.md")
[ -n "$example" ] || fail "no zvmap example in README.md"
(cd "$work" && PATH="$build/zvmap:$PATH" bash -euo pipefail -c "$example") || fail "the example failed"

[ "$(wc -l < "$work/maps/recipes.txt")" = 10 ] || fail "recipes: $(cat "$work/maps/recipes.txt")"
for seed in 1 2 3 4 5 6 7 8 9 10; do
  [ "$(stat -c %s "$work/maps/circle-$seed/XYPLAN.DAT")" = 3000 ] || fail "no map for seed $seed"
done
[ "$(identify -format '%wx%h' "$work/maps/circle-3.png")" = 960x960 ] || fail "the picture is not 960 x 960"
cmp -s "$work/maps/circle-1/XYPLAN.DAT" "$work/maps/circle-2/XYPLAN.DAT" && fail "two seeds gave one map"

read -r -a words <<< "$(sed -n 3p "$work/maps/recipes.txt")"
[ "${words[*]:0:5}" = "zvmap generate circle --seed 0x00000003" ] || fail "recipe 3 is ${words[*]}"
"$build/zvmap/zvmap" "${words[@]:1}" --out "$work/again" > /dev/null
diff -r "$work/maps/circle-3" "$work/again" > /dev/null || fail "recipe 3 made another map"
echo "PASS: the README example made ten maps, their recipes and a picture"

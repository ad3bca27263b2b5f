#!/usr/bin/env bash
# The examples of README.md and of the man pages, run as they stand. A block is run when the
# line before it is the marker
#   <!-- zvmap example: tests/e2e/zvmap_readme_test.sh runs this block -->   (README.md)
#   .\" zvmap example: tests/e2e/zvmap_readme_test.sh runs this block        (a man page)
# followed by a ```sh block (a script), a ```console block (each "$ " line a command, a
# trailing \ continuing it, the lines up to the next command exactly its standard output),
# or in a man page a .nf ... .fi block (a script). Examples that need ssh, sudo, the clock or
# minutes of every core stay unmarked. The blocks of one document run in order in one
# directory, with HOME there too; then what they made is checked: each recipe makes its map
# again, and the pictures the README shows (the territory, the gallery of every layout) are
# the ones the examples draw.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
marker='zvmap example: tests/e2e/zvmap_readme_test.sh runs this block'
export PATH="$build/zvmap:$build/unzvr:$PATH"

# extract <document> <dir>: writes the document's marked blocks as <dir>/NN.sh or NN.console
# and prints how many there are.
extract() {
  mkdir -p "$2"
  case "$1" in
    *.md)
      awk -v marker="<!-- $marker -->" -v dir="$2" '
        $0 == marker { armed = 1; next }
        armed && /^```(sh|console)$/ { n++; file = sprintf("%s/%02d.%s", dir, n, substr($0, 4)); armed = 0; next }
        armed { print "a marker is not followed by a ```sh or ```console block: " $0 > "/dev/stderr"; exit 1 }
        file && /^```$/ { close(file); file = ""; next }
        file { print > file }
        END { print n + 0 }' "$1" ;;
    *.6)
      awk -v marker=".\\\\\" $marker" -v dir="$2" '
        $0 == marker { armed = 1; next }
        armed && $0 == ".nf" { n++; file = sprintf("%s/%02d.sh", dir, n); armed = 0; next }
        armed && $0 == ".PP" { next }
        armed { print "a marker is not followed by a .nf block: " $0 > "/dev/stderr"; exit 1 }
        file && $0 == ".fi" { close(file); file = ""; next }
        file && ($0 == ".RS" || $0 == ".RE") { next }
        file && /^\./ { print "a request inside a marked block: " $0 > "/dev/stderr"; exit 1 }
        file { print > file }
        END { print n + 0 }' "$1" ;;
  esac
}

# unroff <file>: the text of a man page block as the shell reads it.
unroff() {
  sed -i -e 's/\\-/-/g' -e "s/\\\\(aq/'/g" -e 's/\\(dq/"/g' -e 's/\\&//g' -e 's/\\(rs/\\/g' -e 's/\\e/\\/g' "$1"
  # A backslash left is an escape this test does not know, unless it continues a line.
  ! grep -n '\\.' "$1" || fail "$1: an escape the example test does not know"
}

# run_console <file> <dir>: each command's standard output must be the lines shown after it.
run_console() {
  local command="" output=() line continued=0
  check() {
    [ -n "$command" ] || return 0
    local actual expected
    actual=$(cd "$2" && bash -euo pipefail -c "$command" 2> "$work/err") ||
      fail "$1: '$command' failed: $(cat "$work/err")"
    expected=$(printf '%s\n' "${output[@]}")
    [ "$actual" = "$expected" ] ||
      fail "$1: '$command' printed another output than the example shows:
$(diff <(echo "$expected") <(echo "$actual"))"
  }
  while IFS= read -r line || [ -n "$line" ]; do
    if [ "$continued" = 1 ]; then
      command+=$'\n'"$line"
    elif [[ "$line" == '$ '* ]]; then
      check "$1" "$2"
      command=${line#\$ }
      output=()
    else
      output+=("$line")
      continue
    fi
    [[ "$line" == *\\ ]] && continued=1 || continued=0
  done < "$1"
  check "$1" "$2"
}

# run_document <document>: runs its marked blocks in order in a directory of its own.
run_document() {
  local name=${1##*/}
  local dir="$work/$name" blocks="$work/$name.blocks"
  mkdir -p "$dir"
  local count
  count=$(extract "$1" "$blocks") || fail "$name: a marked block is not well formed"
  [ "$count" -gt 0 ] || return 0
  local block
  for block in "$blocks"/*; do
    case "$block" in
      *.sh)
        [[ "$name" == *.6 ]] && unroff "$block"
        (cd "$dir" && HOME="$dir" bash -euo pipefail "$block") > "$work/out" 2>&1 ||
          fail "$name: block ${block##*/} failed: $(cat "$work/out")" ;;
      *.console) HOME="$dir" run_console "$block" "$dir" ;;
    esac
  done
  echo "PASS: $name: $count examples ran" >&2
}

# same_picture <made> <kept>: pixel for pixel.
same_picture() {
  [ -f "$1" ] || fail "the example did not draw ${1#"$work"/}"
  local differ
  differ=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [ "$differ" = 0 ] || fail "${2#"$source_dir"/} is not what the example draws ($differ pixels differ)"
}

# ten_maps <dir>: the ten maps of the example in <dir>/maps, and recipe 3 makes its map again.
ten_maps() {
  local maps=$1/maps seed
  [ "$(wc -l < "$maps/recipes.txt")" = 10 ] || fail "recipes: $(cat "$maps/recipes.txt")"
  for seed in 1 2 3 4 5 6 7 8 9 10; do
    [ "$(stat -c %s "$maps/circle-$seed/XYPLAN.DAT")" = 3000 ] || fail "no map for seed $seed"
  done
  [ "$(identify -format '%wx%h' "$maps/circle-3.png")" = 960x960 ] || fail "the picture is not 960 x 960"
  cmp -s "$maps/circle-1/XYPLAN.DAT" "$maps/circle-2/XYPLAN.DAT" && fail "two seeds gave one map"
  local words
  read -r -a words <<< "$(sed -n 3p "$maps/recipes.txt")"
  [ "${words[*]:0:5}" = "zvmap generate circle --seed 0x00000003" ] || fail "recipe 3 is ${words[*]}"
  zvmap "${words[@]:1}" -o "$1/again/" > /dev/null 2> "$work/err" || fail "recipe 3 failed: $(cat "$work/err")"
  diff -r "$maps/circle-3" "$1/again" > /dev/null || fail "recipe 3 made another map"
}

run_document "$source_dir/README.md"
readme=$work/README.md
ten_maps "$readme"
[ "$(stat -c %s "$readme/games/host/XYPLAN.DAT")" = 3000 ] || fail "no map in ~/games/host"
[ "$(cd "$readme" && zvmap report maps/host.zvr)" = "$(cd "$readme" && zvmap report host.json)" ] ||
  fail "maps/host.zvr and host.json are not the same map"
[ "$(identify -format '%wx%h' "$readme/host.png")" = "$((2 * (480 + 144)))x960" ] || fail "host.png is not the map and legend at scale 2"
same_picture "$readme/territory.png" "$source_dir/docs/fair-map-territory.png"
# The gallery: a picture of every layout zvmap knows, each shown in the README and each the
# one the gallery's example draws.
for layout in $(zvmap layouts | awk '/^[a-z-]+  "/ { print $1 }'); do
  picture=docs/gallery/$layout.png
  same_picture "$readme/$picture" "$source_dir/$picture"
  grep -q "<img src=\"$picture\"" "$source_dir/README.md" || fail "README.md does not show $picture"
done
echo "PASS: the README's maps, recipes and pictures" >&2

pages=0
for page in "$source_dir"/man/*.6; do
  run_document "$page"
  pages=$((pages + 1))
done
ten_maps "$work/zvmap.6"
echo "PASS: the examples of README.md and $pages man pages"

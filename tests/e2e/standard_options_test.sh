#!/usr/bin/env bash
# What the three programs do alike: --help, -h and --version as the only argument (exit 0,
# on standard output, the version being the build's), those words among other arguments
# keeping each program's own rules, and standard output that cannot be written: unzvr still
# writes its files and says so on standard error with exit code 1.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
sample=$src/tests/fixtures/common/sample.zvr
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
program() { echo "$build/$1/$1"; }

# run <program> <args...>: in an empty directory, with no display; sets rc, out and err.
run() {
  local name=$1
  shift
  rm -rf "$work/cwd" && mkdir "$work/cwd"
  rc=0
  (cd "$work/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$(program "$name")" "$@") \
    > "$work/out" 2> "$work/err" < /dev/null || rc=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

[ -n "$version" ] || fail "no project version in the build's cache"
for name in zenovar unzvr nameedit; do
  for option in --help -h; do
    run "$name" "$option"
    [ "$rc" = 0 ] || fail "$name $option ended with $rc"
    [ "$(head -n 1 "$work/out")" = "Usage: $name" ] || [[ "$(head -n 1 "$work/out")" == "Usage: $name "* ]] ||
      fail "$name $option: no usage first: $out"
    grep -q "$name(6)" "$work/out" || fail "$name $option does not name the manual page"
    [ -z "$err" ] || fail "$name $option wrote to standard error: $err"
  done
  run "$name" --version
  [ "$rc" = 0 ] || fail "$name --version ended with $rc"
  [ "$(head -n 1 "$work/out")" = "$name $version" ] || fail "$name --version: $out"
  grep -q 'version 3 or later' "$work/out" || fail "$name --version names no licence"
  [ -z "$err" ] || fail "$name --version wrote to standard error: $err"
  [ -z "$(ls -A "$work/cwd")" ] || fail "$name --version wrote files"

  # Help that cannot be written is a failure, not a silent success.
  rc=0
  "$(program "$name")" --help > /dev/full 2> "$work/err" || rc=$?
  [ "$rc" = 1 ] || fail "$name --help > /dev/full ended with $rc"
done

# Only as the one argument: otherwise each program's own rules and messages hold.
run zenovar --help extra
[ "$rc" = 1 ] && [ "$(tail -n 2 "$work/out")" = "Too many arguments." ] || fail "zenovar --help extra: $rc $out"
run zenovar -help
[ "$rc" = 1 ] && grep -qx "Verzeichnis $(cd "$work/cwd" && pwd)/-help/ nicht gefunden" "$work/out" ||
  fail "zenovar -help is not a directory name: $out"
run unzvr --version extra
[ "$rc" = 1 ] && [ "$err" = "Too many arguments." ] || fail "unzvr --version extra: $rc $err"
run unzvr --HELP
[ "$rc" = 1 ] && grep -qx "'--help.zvr' not found." "$work/out" || fail "unzvr --HELP is not a map name: $out"
run nameedit -h -h
[ "$rc" = 1 ] && [[ "$err" == "Usage: nameedit "* ]] && [ "$(wc -l < "$work/out")" = 3 ] ||
  fail "nameedit -h -h: $rc $err"
# nameedit's own refusals go to standard error under the banner.
run nameedit
[ "$rc" = 1 ] && [ "$err" = "Error: standard input and output must be a terminal." ] &&
  [ "$(head -n 1 "$work/out")" = "nameedit $version - edits the planet names of PLANET.NM" ] ||
  fail "nameedit without a terminal: $rc $out / $err"

# unzvr whose report cannot be written: the files all the same, a note, exit code 1.
expect_files() {  # expect_files <dir> <case>: the three files, XYPLAN.DAT a whole table
  local f
  for f in XYPLAN.DAT HOMEWRLD.INI WORMHOLE.TXT; do
    [ -f "$1/$f" ] || fail "$2: $f was not written"
  done
  [ "$(stat -c %s "$1/XYPLAN.DAT" 2>/dev/null)" = 3000 ] || fail "$2: XYPLAN.DAT is not 3000 bytes"
  grep -q '^Homeworlds=' "$1/HOMEWRLD.INI" 2>/dev/null || fail "$2: HOMEWRLD.INI holds no Homeworlds= line"
}
for target in full closed; do
  d=$work/$target
  mkdir -p "$d"
  cp "$sample" "$d/map.zvr"
  rc=0
  if [ "$target" = full ]; then
    (cd "$d" && exec "$(program unzvr)" map) > /dev/full 2> "$work/err" || rc=$?
  else
    # A closed standard output must not be taken over by a file unzvr opens.
    (cd "$d" && exec "$(program unzvr)" map) >&- 2> "$work/err" || rc=$?
  fi
  [ "$rc" = 1 ] || fail "unzvr with $target standard output ended with $rc"
  grep -q '^unzvr: .*report was lost; the three files were written\.$' "$work/err" ||
    fail "unzvr with $target standard output said: $(cat "$work/err")"
  expect_files "$d" "$target standard output"
done
# A failure is still one when its message is lost too.
mkdir -p "$work/fullfail"
rc=0
(cd "$work/fullfail" && exec "$(program unzvr)" missing) > /dev/full 2> "$work/err" || rc=$?
[ "$rc" = 1 ] && grep -q 'unpacking failed' "$work/err" || fail "unzvr missing > /dev/full: $rc $(cat "$work/err")"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"

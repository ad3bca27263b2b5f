#!/usr/bin/env bash
# The package as installed: every program run from the tree that dpkg -x unpacked, with no
# source or build tree and a bare environment. unzvr unpacks a map; nameedit refuses a
# non-terminal; zenovar shows its first frame under Xvfb; the desktop entry's launcher,
# started with a scratch HOME and no standard output as a menu would, opens a window on the
# default game directory. Also the desktop entry and the metainfo pass their validators,
# the icons are clear in their corners, every program has its man page (whose SEE ALSO names
# the others) and the package's version, the documents are there gzipped, and the
# description, metainfo and changelog mention zvmap.
# Usage: installed_package_test.sh <out dir of build_package.sh> <source dir> <app id> <version>
# No set -e: the helpers of xvfb_lib.sh report their own failures with a message.
set -uo pipefail
src=$(cd "$2" && pwd) || exit 1
source "$src/tests/e2e/xvfb_lib.sh"
root=$(cd "$1/root" && pwd) || zv_fail "no unpacked package in $1/root"
app_id=$3
version=$4
games=$root/usr/games
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
bare=(env -i PATH=/usr/bin:/bin LANG=C.UTF-8)

# The metadata.
[ -f "$desktop" ] || zv_fail "no desktop entry $app_id.desktop"
problems=$(desktop-file-validate "$desktop" 2>&1) || true
[ -z "$problems" ] || zv_fail "desktop-file-validate: $problems"
appstream=$(appstreamcli validate --no-net "$metainfo" 2>&1) || zv_fail "appstreamcli validate: $appstream"
! grep -qE '^[EW]: ' <<< "$appstream" || zv_fail "appstreamcli validate: $appstream"
grep -q "<release version=\"$version\"" "$metainfo" || zv_fail "the metainfo's release is not $version"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] || zv_fail "no ${size}x${size} icon $icon.png"
  # Clear in the four corners, so the icon sits on a menu's own background; opaque in the
  # middle of each edge and at the centre.
  last=$((size - 1)) half=$((size / 2))
  opacity=$(convert "$png" -format "%[fx:p{0,0}.a] %[fx:p{$last,0}.a] %[fx:p{0,$last}.a] %[fx:p{$last,$last}.a] \
%[fx:p{$half,0}.a] %[fx:p{0,$half}.a] %[fx:p{$half,$last}.a] %[fx:p{$last,$half}.a] %[fx:p{$half,$half}.a]" info:)
  [ "$opacity" = "0 0 0 0 1 1 1 1 1" ] || zv_fail "the ${size}x${size} icon's opacity at its corners, edges and centre: $opacity"
done
programs=0
for program in "$games"/*; do
  name=${program##*/}
  programs=$((programs + 1))
  page=$root/usr/share/man/man6/$name.6.gz
  [ -f "$page" ] || zv_fail "$name has no man page"
  warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1) || true
  [ -z "$warnings" ] || zv_fail "man page of $name: $warnings"
  zcat "$page" | grep -q "zenovar $version" || zv_fail "the man page of $name does not show $version"
  [ "$("${bare[@]}" "$program" --version | head -n 1)" = "$name $version" ] || zv_fail "$name --version does not print \"$name $version\" first"
  # libpng serves the build (icons) and the tests, and zvmap, whose pictures are its job.
  [ "$name" = zvmap ] || ! readelf -d "$program" | grep -q 'NEEDED.*libpng' || zv_fail "$name links libpng"
done
[ "$programs" -ge 3 ] || zv_fail "only $programs programs in usr/games"
for page in "$root"/usr/share/man/man6/*.6.gz; do
  name=${page##*/}
  [ -x "$games/${name%.6.gz}" ] || zv_fail "man page ${name%.gz} has no program in usr/games"
  grep -q "<binary>${name%.6.gz}</binary>" "$metainfo" || zv_fail "the metainfo does not list ${name%.6.gz}"
done
# Each man page names the other programs in SEE ALSO.
for page in "$root"/usr/share/man/man6/*.6.gz; do
  see_also=$(zcat "$page" | sed -n '/^\.SH SEE ALSO/,/^\.SH/p')
  for program in "$games"/*; do
    name=${program##*/}
    [ "$name.6.gz" = "${page##*/}" ] || grep -q "^\.BR $name (6)" <<< "$see_also" ||
      zv_fail "the SEE ALSO of ${page##*/} does not name $name"
  done
done
zv_note "metadata, icons, man pages and versions of $programs programs"

# The documents, gzipped as Debian's policy asks and the man pages name them, and zvmap in
# every text that tells what the package holds.
doc=$root/usr/share/doc/zenovar
for document in README.md docs/json-map-format.md docs/BEHAVIOUR.md docs/ARCHITECTURE.md; do
  zcat "$doc/${document##*/}.gz" 2>/dev/null | cmp -s - "$src/$document" ||
    zv_fail "$document is not in /usr/share/doc/zenovar/ as ${document##*/}.gz"
done
zcat "$root/usr/share/man/man6/zvmap.6.gz" | grep -q '^\.I /usr/share/doc/zenovar/' ||
  zv_fail "the man page of zvmap does not name /usr/share/doc/zenovar/"
debs=("$1"/*.deb)
dpkg-deb -f "${debs[0]}" Description | grep -q '^ zvmap ' || zv_fail "the package's description does not mention zvmap"
sed -n '/<description>/,/<\/description>/p' "$metainfo" | grep -q 'zvmap' || zv_fail "the metainfo's description does not mention zvmap"
zcat "$doc/changelog.gz" | grep -q 'zvmap' || zv_fail "the changelog does not mention zvmap"
zv_note "the documents and the mentions of zvmap"

# unzvr on a map.
mkdir "$ZV_TMP/unpack" || exit 1
cp "$src/tests/fixtures/common/sample.zvr" "$ZV_TMP/unpack/MYMAP.ZVR"
(cd "$ZV_TMP/unpack" && "${bare[@]}" "$games/unzvr" mymap) > "$ZV_TMP/unzvr.out"
tail -n 3 "$ZV_TMP/unzvr.out" | grep -c 'OK\.$' | grep -qx 3 || zv_fail "unzvr: $(cat "$ZV_TMP/unzvr.out")"
[ "$(stat -c %s "$ZV_TMP/unpack/XYPLAN.DAT")" = 3000 ] || zv_fail "unzvr wrote no whole XYPLAN.DAT"
zv_note "unzvr unpacked a map"

# nameedit refuses a non-terminal.
rc=0
(cd "$ZV_TMP" && "${bare[@]}" TERM=xterm "$games/nameedit") < /dev/null > "$ZV_TMP/ne.out" 2> "$ZV_TMP/ne.err" || rc=$?
[ "$rc" = 1 ] && grep -qx 'Error: standard input and output must be a terminal.' "$ZV_TMP/ne.err" ||
  zv_fail "nameedit without a terminal: $rc $(cat "$ZV_TMP/ne.out" "$ZV_TMP/ne.err")"
zv_note "nameedit refused a non-terminal"

# zenovar's first frame: the standard map in an empty game directory.
zv_start_xvfb
x_env=(DISPLAY="$DISPLAY" SDL_VIDEODRIVER=x11)
mkdir "$ZV_TMP/game"
# Its banner goes to a full disk, which it ignores.
"${bare[@]}" "${x_env[@]}" HOME="$ZV_TMP" "$games/zenovar" "$ZV_TMP/game" > /dev/full 2> "$ZV_TMP/app.err" &
ZV_APP_PID=$!
ZV_PIDS+=("$ZV_APP_PID")
zv_wait_window "zenovar - $ZV_TMP/game/"
# The window's class is the one the desktop entry names, so the menu's icon is the window's.
xprop -id "$ZV_WINDOW" WM_CLASS | grep -q "\"$(sed -n 's/^StartupWMClass=//p' "$desktop")\"" ||
  zv_fail "the window's class is not the desktop entry's StartupWMClass"
zv_wait_pixel 0 0 "$ZV_BLUE"
zv_wait_colour 1 1 478 478 "$ZV_YELLOW" 400
zv_key Escape
zv_wait_exit "$ZV_APP_PID"
[ "$ZV_EXIT_CODE" = 0 ] || zv_fail "zenovar ended with $ZV_EXIT_CODE"
zv_note "zenovar showed its first frame"

# The launcher of the desktop entry, as a menu starts it: no arguments, no standard output.
launcher=$(sed -n 's/^Exec=//p' "$desktop")
[[ "$launcher" == /usr/* ]] && [ -x "$root$launcher" ] || zv_fail "Exec=$launcher is not in the package"
launch() {  # launch <expected game directory> <environment...>
  local game=$1
  shift
  (exec >&-; exec "${bare[@]}" "${x_env[@]}" "$@" "$root$launcher") 2> "$ZV_TMP/app.err" &
  ZV_APP_PID=$!
  ZV_PIDS+=("$ZV_APP_PID")
  zv_wait_window "zenovar - $game/"
  [ -d "$game" ] || zv_fail "the launcher did not make $game"
  zv_wait_colour 1 1 478 478 "$ZV_YELLOW" 400
  zv_key Escape
  zv_wait_exit "$ZV_APP_PID"
  [ "$ZV_EXIT_CODE" = 0 ] || zv_fail "the launcher's zenovar ended with $ZV_EXIT_CODE: $(cat "$ZV_TMP/app.err")"
}
home=$ZV_TMP/home
mkdir "$home"
launch "$home/.local/share/zenovar/game" HOME="$home"
launch "$ZV_TMP/xdg/zenovar/game" HOME="$home" XDG_DATA_HOME="$ZV_TMP/xdg"
zv_note "the launcher opened zenovar on the default game directory"
echo "PASS"

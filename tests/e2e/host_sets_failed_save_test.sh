#!/usr/bin/env bash
# A save that fails on any of the three host files leaves the old set byte for byte and no
# temporary file: the file write-protected, a directory in its way, and a full disk (a small
# tmpfs filled so that the first, second or third new file or the journal finds no room).
# The tmpfs cases need root to mount; elsewhere they are skipped with a note, but not in CI.
set -euo pipefail
build=$(cd "$1" && pwd)
zvmap="$build/zvmap/zvmap"
unzvr="$build/unzvr/unzvr"
work=$(mktemp -d "${TMPDIR:-/tmp}/zv-failed-save.XXXXXX")
mounted=
cleanup() {
  [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

"$zvmap" generate circle --seed 3 --out "$work/old" > /dev/null
"$zvmap" generate circle --seed 8 --out "$work/new-map" > /dev/null
"$zvmap" convert "$work/new-map" "$work/new.zvr"

# check NAME DIR: the three files are the old set and nothing else was left behind.
check_old_set() {
  local name=$1 dir=$2 f
  for f in XYPLAN.DAT HOMEWRLD.INI WORMHOLE.TXT; do
    if [ -d "$dir/$f" ]; then continue; fi
    cmp -s "$dir/$f" "$work/old/$f" || fail "$name: $f is no longer the old map's"
  done
  local left
  left=$(ls -A "$dir" | grep -v -x -e XYPLAN.DAT -e HOMEWRLD.INI -e WORMHOLE.TXT -e filler || true)
  [ -z "$left" ] || fail "$name: left behind: $left"
}

# save NAME DIR FILE: zvmap generate --out and unzvr into DIR both fail on FILE.
save_fails_on() {
  local name=$1 dir=$2 file=$3 err
  if err=$("$zvmap" generate circle --seed 8 --out "$dir" 2>&1 > /dev/null); then
    fail "$name: zvmap generate --out succeeded"
  fi
  case "$err" in
    *"$file"*) ;;
    *) fail "$name: zvmap's message does not name $file: $err" ;;
  esac
  check_old_set "$name (zvmap)" "$dir"
  local report lower
  lower=$(echo "$file" | tr 'A-Z' 'a-z')
  if report=$(cd "$dir" && "$unzvr" "$work/new.zvr" 2>/dev/null); then fail "$name: unzvr succeeded"; fi
  case "$report" in
    *"Writing $lower...failed."*) ;;
    *) fail "$name: unzvr's report does not end at $lower: $report" ;;
  esac
  check_old_set "$name (unzvr)" "$dir"
}

for file in XYPLAN.DAT HOMEWRLD.INI WORMHOLE.TXT; do
  d="$work/protected-$file"
  cp -r "$work/old" "$d"
  chmod a-w "$d/$file"
  save_fails_on "write-protected $file" "$d" "$file"

  d="$work/directory-$file"
  cp -r "$work/old" "$d"
  rm "$d/$file"
  mkdir "$d/$file"
  save_fails_on "a directory for $file" "$d" "$file"
done

# A full disk: the old set on a tmpfs, the free space cut to k pages, so that the file after
# the k-th (or the journal, reported with WORMHOLE.TXT) finds no room.
if [ "$(id -u)" -ne 0 ]; then
  if [ -n "${CI:-}" ]; then fail "the full-disk cases need root in CI"; else
    echo "SKIP: the full-disk cases need root to mount a tmpfs (run as root or in CI)"; fi
else
  files=(XYPLAN.DAT HOMEWRLD.INI WORMHOLE.TXT WORMHOLE.TXT)
  for k in 0 1 2 3; do
    d="$work/full-$k"
    mkdir -p "$d"
    if ! mount -t tmpfs -o size=256k tmpfs "$d" 2> "$work/mount.err"; then
      if [ -n "${CI:-}" ]; then fail "cannot mount a tmpfs: $(cat "$work/mount.err")"; else
        echo "SKIP: cannot mount a tmpfs here: $(cat "$work/mount.err")"; fi
      break
    fi
    mounted=$d
    cp "$work/old/"* "$d/"
    page=$(stat -f -c %S "$d")
    free=$(stat -f -c %a "$d")
    head -c $(( (free - k) * page )) /dev/zero > "$d/filler" 2>/dev/null || true
    save_fails_on "a full disk with room for $k new files" "$d" "${files[$k]}"
    umount "$d"
    mounted=
  done
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "PASS"

#!/usr/bin/env bash
# A Circle run with its first values in the real window under Xvfb, chosen by clicks and
# answered with Enter, then F2: the files on disk hold a balanced map with eleven distinct
# homeworlds on one circle, no two planets on one place, and the ten wormholes asked for.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
source "$(dirname "$0")/xvfb_lib.sh"
zenovar="$build/zenovar/zenovar"
game="$ZV_TMP/game"
mkdir -p "$game"

# The coordinate sums every generated map is balanced to: those of the standard map.
read -r target_x target_y < <(python3 - "$source_dir/common/StandardMapTable.inc" <<'PY'
import re, sys
rows = re.findall(r"\{(\d+), (\d+), (\d+)\}", open(sys.argv[1]).read())
assert len(rows) == 500, len(rows)
print(sum(int(r[0]) for r in rows), sum(int(r[1]) for r in rows))
PY
)

zv_start_xvfb
zv_start_app "^zenovar - " "$zenovar" "$game"
zv_move 600 470
zv_wait_pixel 81 155 "$ZV_YELLOW"  # the standard map is up

zv_circle_then_save "$game"
shot="$build/generators_circle.png"
zv_screenshot "$shot"
zv_note "screenshot of the generated map in $shot"

python3 - "$game" "$target_x" "$target_y" <<'PY' || zv_fail "the saved map breaks an invariant"
import math, re, struct, sys
game, tx, ty = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = open(game + "/XYPLAN.DAT", "rb").read()
assert len(data) == 3000, len(data)
planets = [struct.unpack_from("<HHH", data, 6 * i) for i in range(500)]
assert sum(p[0] for p in planets) == tx, ("X sum", sum(p[0] for p in planets), tx)
assert sum(p[1] for p in planets) == ty, ("Y sum", sum(p[1] for p in planets), ty)
assert len({(p[0], p[1]) for p in planets}) == 500, "two planets share a place"
assert all(p[2] == 0 for p in planets), "an Extra word is not 0"
lines = open(game + "/HOMEWRLD.INI", "rb").read().split(b"\r\n")
ids = [int(v) for v in re.findall(rb"\d+", lines[2])]
assert lines[2].startswith(b"Homeworlds=") and len(ids) == 11, lines[2]
assert len(set(ids)) == 11 and all(1 <= i <= 500 for i in ids), ids
# The eleven stand on the homeworld circle of radius 500 (moved together by the balancing,
# each by a few units more).
hw = [planets[i - 1][:2] for i in ids]
cx = sum(p[0] for p in hw) / 11
cy = sum(p[1] for p in hw) / 11
radii = [math.hypot(p[0] - cx, p[1] - cy) for p in hw]
assert all(abs(r - 500) < 15 for r in radii), radii
worms = [l for l in open(game + "/WORMHOLE.TXT", "rb").read().split(b"\r\n") if l]
assert len(worms) == 10, len(worms)
for w in worms:
    x1, y1, x2, y2 = (int(v) for v in w.split()[:4])
    for x, y in ((x1, y1), (x2, y2)):
        assert math.hypot(x - 2000, y - 2000) <= 1000, w
PY
zv_note "Circle run saved: sums on target, no duplicates, homeworlds on their circle"
zv_quit
[ "$ZV_EXIT_CODE" = 0 ] || zv_fail "zenovar ended with $ZV_EXIT_CODE after Esc"

#!/usr/bin/env bash
# Saves killed at random moments: unzvr and zvmap generate --out take turns saving maps of
# distinct seeds into one directory, each killed with SIGKILL at a random moment of its run,
# and every tenth round zvmap search --out is stopped with SIGTERM. After each round the next
# program to open the directory (zvmap convert) sees one whole set, the old map or the new
# one, and so do the files; after a save that ran to its end no temporary file or journal is
# left. ZV_KILL_ROUNDS sets the number of rounds (default 300), ZV_KILL_SEED the random seed.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/zv-kill.XXXXXX")
trap 'rm -rf "$work"' EXIT

python3 - "$build" "$work" "${ZV_KILL_ROUNDS:-300}" "${ZV_KILL_SEED:-20}" <<'PY'
import os, random, signal, statistics, subprocess, sys, time

build, work, rounds, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
zvmap = os.path.join(build, "zvmap", "zvmap")
unzvr = os.path.join(build, "unzvr", "unzvr")
names = ["XYPLAN.DAT", "HOMEWRLD.INI", "WORMHOLE.TXT"]
rng = random.Random(seed)

def run(args, cwd=None):
    return subprocess.run(args, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

def files_of(d):
    out = []
    for n in names:
        try:
            out.append(open(os.path.join(d, n), "rb").read())
        except FileNotFoundError:
            out.append(None)
    return tuple(out)

def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)

# The savers, each with the set it makes.
savers = []
for s in range(1, 7):
    savers.append(("generate", [zvmap, "generate", "circle", "--seed", str(s), "--out", "."]))
for s in range(101, 107):
    src = os.path.join(work, "src%d" % s)
    run([zvmap, "generate", "spiral", "--seed", str(s), "--out", src])
    zvr = os.path.join(work, "m%d.zvr" % s)
    run([zvmap, "convert", src, zvr])
    savers.append(("unzvr", [unzvr, zvr]))
for s in (7, 9):
    savers.append(("search", [zvmap, "search", "circle", "--from", str(s * 1000), "--count", "16", "--jobs", "2",
                              "--out", "."]))
sets, durations, views = [], [], {}
for i, (kind, args) in enumerate(savers):
    d = os.path.join(work, "clean%d" % i)
    os.mkdir(d)
    took = []
    for _ in range(3):
        start = time.monotonic()
        r = run(args, cwd=d)
        took.append(time.monotonic() - start)
        if r.returncode != 0:
            fail("%s: exit %d: %s" % (args, r.returncode, r.stderr.decode()))
    sets.append(files_of(d))
    durations.append(statistics.median(took))
    view = os.path.join(work, "view%d.json" % i)
    run([zvmap, "convert", d, view])
    views[open(view, "rb").read()] = i
if len(set(sets)) != len(sets):
    fail("two savers make the same set")

game = os.path.join(work, "game")
os.mkdir(game)
run(savers[0][1], cwd=game)
current = 0
killed = torn = kept = replaced = 0
for r in range(rounds):
    search = r % 10 == 9
    choices = [i for i, (kind, _) in enumerate(savers) if (kind == "search") == search and i != current]
    if not search:
        choices = [i for i in choices if savers[i][0] == ("unzvr" if r % 2 else "generate")]
    new = rng.choice(choices)
    p = subprocess.Popen(savers[new][1], cwd=game, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(rng.uniform(0, durations[new] * 1.2))
    p.send_signal(signal.SIGTERM if search else signal.SIGKILL)
    code = p.wait()
    if code != 0:
        killed += 1
    # The next program to open the directory, then the files themselves.
    view = os.path.join(work, "seen.json")
    result = run([zvmap, "convert", game, view])
    if result.returncode != 0:
        fail("round %d: zvmap convert: %s" % (r, result.stderr.decode()))
    seen = views.get(open(view, "rb").read())
    found = files_of(game)
    now = sets.index(found) if found in sets else None
    if seen is None or now is None or seen != now or now not in (current, new) or (code == 0 and now != new):
        torn += 1
        fail("round %d (%s, exit %d): the directory holds no whole set of map %d or %d (seen %s, files %s)"
             % (r, savers[new][0], code, current, new, seen, now))
    if now == new:
        replaced += 1
    else:
        kept += 1
    current = now
    if r % 10 == 4:
        # A save that runs to its end leaves the three files alone.
        other = next(i for i, (kind, _) in enumerate(savers) if kind == "generate" and i != current)
        if run(savers[other][1], cwd=game).returncode != 0:
            fail("round %d: a save that was not stopped failed" % r)
        current = other
        left = sorted(os.listdir(game))
        if left != sorted(names):
            fail("round %d: after a whole save the directory holds %s" % (r, left))
print("%d rounds, %d stopped by a signal (SIGKILL, SIGTERM for search), %d torn sets; "
      "the old map stayed %d times, the new one came %d times" % (rounds, killed, torn, kept, replaced))
PY
echo "PASS"

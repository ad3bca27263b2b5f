#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, two at a time, from the seed
# files in fuzz/corpus/<target>/ where there are any. Fails on the first sanitizer report.
set -euo pipefail
build=$1
seconds=$2
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
targets=()
for f in "$src"/fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
run_one() {
  local t=$1
  mkdir -p "$work/$t"
  local seeds=()
  [ -d "$src/fuzz/corpus/$t" ] && seeds=("$src/fuzz/corpus/$t")
  if "$build/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 \
       "$work/$t" "${seeds[@]}" > "$work/$t.log" 2>&1; then
    echo "fuzz $t: ok"
  else
    echo "fuzz $t: FAILED"; tail -40 "$work/$t.log"; return 1
  fi
}
export -f run_one
export build seconds src work
printf '%s\n' "${targets[@]}" | xargs -P 2 -I{} bash -c 'run_one {}'

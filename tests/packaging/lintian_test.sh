#!/usr/bin/env bash
# lintian on the built .deb: no error, and no warning but those docs/BEHAVIOUR.md explains
# (none at present; add a tag to allowed_warnings only together with its explanation there).
# Usage: lintian_test.sh <out dir of build_package.sh>
set -uo pipefail
allowed_warnings=()
debs=("$1"/*.deb)
report=$(lintian --no-tag-display-limit "${debs[0]}" 2> "$1/lintian.err")
status=$?
# 0: clean, 1: tags at the error level (reported below); anything else: lintian failed.
[ "$status" -le 1 ] || { echo "FAIL: lintian ended with $status: $(cat "$1/lintian.err")"; exit 1; }
rc=0
while IFS= read -r line; do
  case "$line" in
    E:*) echo "FAIL: $line"; rc=1 ;;
    W:*)
      tag=$(awk '{ print $3 }' <<< "$line")
      if [[ " ${allowed_warnings[*]} " != *" $tag "* ]]; then echo "FAIL: $line"; rc=1; fi ;;
  esac
done <<< "$report"
[ "$rc" = 0 ] && echo "PASS: lintian ${report:+(}${report:-clean}${report:+)}"
exit "$rc"

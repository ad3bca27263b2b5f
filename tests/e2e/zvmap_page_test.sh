#!/usr/bin/env bash
# zvmap page in headless Chromium: tests/page/page_test.mjs drives Debian's chromium over
# puppeteer-core (the root package.json, installed with npm ci when it is missing). Without
# the tools the test is skipped on a developer's machine and fails under CI=true.
set -euo pipefail
build=$1
source=$2
missing=()
command -v node > /dev/null || missing+=(node)
[ -x "${ZV_CHROMIUM:-/usr/bin/chromium}" ] || missing+=(chromium)
if [ ! -f "$source/node_modules/puppeteer-core/package.json" ]; then
  if command -v npm > /dev/null; then
    (cd "$source" && npm ci --no-audit --no-fund --loglevel=error) || missing+=(puppeteer-core)
  else
    missing+=(npm)
  fi
fi
if [ ${#missing[@]} -gt 0 ]; then
  if [ "${CI:-}" = true ]; then
    echo "FAIL: not installed: ${missing[*]}" >&2
    exit 1
  fi
  echo "SKIP: not installed: ${missing[*]}"
  exit 77
fi
exec node "$source/tests/page/page_test.mjs" "$build" "$source"

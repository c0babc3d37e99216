#!/usr/bin/env bash
# CI's web part: builds the page (scripts/web.sh build), compares every script test's output in
# the web build (under node) with the native build's, and runs the browser test in headless
# Chromium. Screenshots and figures land in build/web/test-output.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh build
cache=${QL_WEB_CACHE:-$HOME/.cache/quillop-web}
puppeteer=puppeteer-core@22.15.0
npmdir=$cache/npm-${puppeteer//[@\/]/-}
if [ ! -f "$npmdir/ok" ]; then
  rm -rf "$npmdir"
  mkdir -p "$npmdir"
  (cd "$npmdir" && npm init -y >/dev/null && npm install --no-audit --no-fund --silent --fetch-retries=1 "$puppeteer" >npm.log 2>&1) ||
    { echo "web: cannot install $puppeteer with npm (see $npmdir/npm.log; is the npm registry reachable?)" >&2; exit 1; }
  touch "$npmdir/ok"
fi
native=${QL_NATIVE_QUILLOP:-}
for b in build/test build/dev; do
  [ -z "$native" ] && [ -x "$b/app/quillop" ] && native=$b/app/quillop
done
mkdir -p build/web/test-output
# Number printing and every script's output as natively (needs a native build).
if [ -n "$native" ]; then
  tests/web/same_output.sh "$native" build/web/app/app/quillop_node.js
else
  echo "web: no native build (build/test, build/dev): the script outputs are not compared" >&2
fi
QL_NPM_DIR=$npmdir QL_NATIVE_QUILLOP=$native node tests/web/browser_test.mjs build/web/site build/web/test-output

#!/usr/bin/env bash
# Every script test run by the native build and by the web build under node: the same output
# and exit code, or the line says which differs.
#   tests/web/same_output.sh NATIVE_QUILLOP NODE_QUILLOP_JS
set -uo pipefail
native=$1 web=$2
one() {
  local a b ca cb
  a=$("$native" --headless --script "$1" 2>/dev/null); ca=$?
  b=$(node --no-experimental-fetch "$web" --headless --script "$1" 2>/dev/null); cb=$?
  if [ "$a" = "$b" ] && [ "$ca" = "$cb" ]; then echo "same      $(basename "$1")"; else echo "DIFFERENT $(basename "$1") (exit $ca native, $cb web)"; fi
}
export -f one
export native web
out=$(ls tests/app/scripts/*.script scripts/demo.script | xargs -P "${QL_WEB_JOBS:-6}" -I{} bash -c 'one "$0"' {})
echo "$out" | grep DIFFERENT
n=$(echo "$out" | grep -c '^same')
total=$(echo "$out" | wc -l)
echo "script tests: $n of $total give the same output in the web build (node) as natively"
[ "$n" = "$total" ]

#!/usr/bin/env bash
# Installs the dependencies, builds in build/test (from nothing the first time; afterwards only what
# changed) and runs every test.
# QL_SANITIZE=1 builds in build/asan with AddressSanitizer and UndefinedBehaviorSanitizer;
# QL_CLANG=1 builds with clang in build/clang; QL_WERROR=1 fails the build on any warning (CI).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
if [ "${QL_SANITIZE:-0}" = "1" ]; then
  dir=build/asan
  extra=(-DQL_SANITIZE=ON -DQL_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
elif [ "${QL_CLANG:-0}" = "1" ]; then
  dir=build/clang
  extra=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
else
  dir=build/test
  extra=()
fi
extra+=(-DQL_WERROR="$([ "${QL_WERROR:-0}" = "1" ] && echo ON || echo OFF)")
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}"
cmake --build "$dir" -j "$jobs"
ctest --test-dir "$dir" --output-on-failure -j "$jobs"

#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer
# on) in build/fuzz and runs each for QL_FUZZ_SECONDS (default 10) from its committed corpus.
# Any finding fails the run and leaves the input in build/fuzz/findings/; add it to
# tests/fuzz/corpus/<target>/ as regress_<what>.<ext> once mended.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
seconds=${QL_FUZZ_SECONDS:-10}
jobs=$(nproc)
dir=build/fuzz
targets=(scene settings script notifications app)
# The app target starts from the real scenes and templates too, the largest of them whole.
declare -A seeds=([app]="assets/scenes assets/templates")
declare -A max_len=([app]=262144)
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQL_FUZZ=ON -DQL_BENCH=OFF
cmake --build "$dir" -j "$jobs" --target "${targets[@]/#/fuzz_}"
mkdir -p "$dir/findings"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in "${targets[@]}"; do
  # New inputs go to a scratch folder; the committed corpus is only read.
  work="$dir/work/$t"
  rm -rf "$work" && mkdir -p "$work"
  echo "fuzz: $t for ${seconds}s"
  # shellcheck disable=SC2086 # the seed folders are words
  "$dir/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="${max_len[$t]:-65536}" \
    -print_final_stats=1 -artifact_prefix="$dir/findings/$t-" "$work" "tests/fuzz/corpus/$t" ${seeds[$t]:-} \
    2>"$dir/fuzz_$t.log" ||
    { tail -n 60 "$dir/fuzz_$t.log"; echo "fuzz: $t found a fault; input in $dir/findings/"; exit 1; }
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$dir/fuzz_$t.log" | tr '\n' ' '; echo
done

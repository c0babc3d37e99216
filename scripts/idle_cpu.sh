#!/usr/bin/env bash
# The desktop window's cost at the idle hub: starts the program on a virtual display of its own
# (Xvfb with openbox), waits for the hub to settle, then prints the share of one core it used and,
# where strace is installed, its heap growth calls (brk, mmap) in 5 s.
# Usage: scripts/idle_cpu.sh [QUILLOP] [SECONDS]   (default build/test/app/quillop, 20 s)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/test/app/quillop}
seconds=${2:-20}
for p in Xvfb openbox; do
  command -v "$p" >/dev/null || { echo "idle_cpu: $p is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
done
work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; wait "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 1
"$bin" --data-dir "$work/data" >/dev/null 2>&1 &
app=$!
pids+=($app)
sleep 6  # the boot scene, the hub, the banner's first load
ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
  'BEGIN { printf "idle hub: %.1f %% of a core over %d s\n", 100 * t / hz / s, s }'
if command -v strace >/dev/null; then
  timeout -s INT 5 strace -f -c -e trace=brk,mmap -p "$app" -o "$work/strace" 2>/dev/null || true
  awk '$NF == "brk" || $NF == "mmap" { n += $4 } END { printf "heap growth calls (brk, mmap) in 5 s: %d\n", n }' "$work/strace"
fi

#!/usr/bin/env bash
# Installs the dependencies, builds the game and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQL_BENCH=OFF >/dev/null
cmake --build build/play -j "$(nproc)" --target quillop
# The desktop window comes with the picture layer; until then the headless demo shows the app running.
echo "quillop: running the headless demo (scripts/demo.script)"
exec build/play/app/quillop --headless --script scripts/demo.script

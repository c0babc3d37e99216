#!/usr/bin/env bash
# Installs the dependencies, builds the game and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQL_BENCH=OFF >/dev/null
cmake --build build/play -j "$(nproc)" --target quillop
# Without a display the program says so in one line and shows how to run the headless demo.
exec build/play/app/quillop "$@"

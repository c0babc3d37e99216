#!/usr/bin/env bash
# Fails when a tracked C++ file is not as .clang-format writes it; `clang-format -i FILE` fixes it.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

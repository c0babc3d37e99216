#!/usr/bin/env bash
# Installs what Quillop builds with, from Debian 12's packages. Safe to run again: when every
# package is already there it only checks and returns.
set -euo pipefail

packages=(cmake ninja-build pkg-config g++ libsdl2-dev libsdl2-ttf-dev
  fonts-dejavu-core libbox2d-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev libstb-dev
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev  # CI's clang build; libFuzzer for scripts/fuzz.sh
  clang-format python3  # CI's checks: scripts/check_format.sh, tools/check_includes.py, tools/make_scenes.py
  xvfb openbox)  # a virtual display and a window manager for the desktop window's tests

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing packages: ${missing[*]}; run as root (or with sudo) to install them" >&2
  exit 1
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Configures and builds Morvane and its tests in build/ (cross-compiled with MinGW-w64).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MORVANE_BUILD_DIR:-$root/build}"
# Warnings of the configuration show; its routine progress does not.
cmake --log-level=WARNING -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$(nproc)"

#!/usr/bin/env bash
# Installs what is missing, builds the whole project with clang (for x86_64-w64-windows-gnu,
# on the MinGW-w64 headers and libraries, with the same warnings as errors) in build-clang/,
# and runs clang-tidy with the checks in .clang-tidy on the program's sources.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MORVANE_CLANG_BUILD_DIR:-$root/build-clang}"
bash "$root/scripts/install-deps.sh"
cmake --log-level=WARNING -S "$root" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/clang-x86_64-w64-windows-gnu.cmake" -DCMAKE_BUILD_TYPE=Release
echo "Building with clang in $build"
cmake --build "$build" -j "$(nproc)" >/dev/null
echo "Running clang-tidy"
cmake --build "$build" --target clang-tidy

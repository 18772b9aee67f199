#!/usr/bin/env bash
# Installs what is missing, builds, and makes the two release packages in build/:
# Morvane-<version>-win64.zip (portable) and Morvane-<version>-win64-setup.exe (installer).
# With MORVANE_RELEASE_URL, the address the two files will be published under (ending in "/"),
# it also writes the release's winget and Scoop manifests in build/manifests/.
# Prints the paths of what it made.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MORVANE_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
# A refused address is better told before the build than after it.
python3 "$root/scripts/write-manifests.py" --check
MORVANE_BUILD_DIR="$build" bash "$root/scripts/build.sh" >/dev/null
cmake --build "$build" --target package-release >/dev/null
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
for package in "Morvane-$version-win64.zip" "Morvane-$version-win64-setup.exe"; do
  [ -f "$build/$package" ] || { echo "$package was not made" >&2; exit 1; }
  echo "$build/$package"
done
python3 "$root/scripts/write-manifests.py" --version "$version" --packages "$build" --out "$build/manifests"

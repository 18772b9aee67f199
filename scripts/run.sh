#!/usr/bin/env bash
# Installs what is missing, builds, and starts the bar under Wine. Without a display it
# starts a virtual one, shows the bar there, saves a screenshot and ends.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MORVANE_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
MORVANE_BUILD_DIR="$build" bash "$root/scripts/build.sh" >/dev/null
source "$root/scripts/wine-env.sh"
exe="$build/app/Morvane.exe"
if [ -n "${DISPLAY:-}" ]; then
  morvane_start_wine "$build"
  trap morvane_stop_wine EXIT
  "$build/wine-run" "$exe"
  exit 0
fi
source "$root/scripts/display.sh"
morvane_start_display
morvane_start_wine "$build"
"$build/wine-run" "$exe" &
for _ in $(seq 100); do
  xdotool search --name '^Morvane$' >/dev/null 2>&1 && break
  sleep 0.2
done
sleep 1
shot="$build/morvane-screenshot.png"
import -window root -crop 640x360+0+0 "$shot"
morvane_stop_wine
echo "The bar ran on a virtual display; screenshot saved to $shot"

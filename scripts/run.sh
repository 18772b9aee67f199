#!/usr/bin/env bash
# Installs what is missing, builds, and starts the bar under Wine. Without a display it
# starts a virtual one, shows the bar there, saves a screenshot and ends.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MORVANE_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
MORVANE_BUILD_DIR="$build" bash "$root/scripts/build.sh" >/dev/null
source "$root/scripts/wine-env.sh"
source "$root/scripts/display.sh"
exe="$build/app/Morvane.exe"
if [ -n "${DISPLAY:-}" ]; then
  morvane_on_exit morvane_stop_wine
  morvane_start_wine "$build"
  "$build/wine-run" "$exe"
  exit 0
fi
morvane_start_display
morvane_on_exit morvane_stop_wine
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

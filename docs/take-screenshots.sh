#!/usr/bin/env bash
# Remakes bar-full.png and bar-compact.png: the bar under a virtual display, in its full look
# and, after another window has taken the front, in its compact look.
# Run after a build: bash docs/take-screenshots.sh [build dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
source "$root/scripts/display.sh"
source "$root/scripts/wine-env.sh"
unset DISPLAY
morvane_start_display
morvane_start_wine "$build"
trap 'morvane_stop_wine; kill "$MORVANE_XVFB_PID" 2>/dev/null || true' EXIT

# The bar's own X window: the larger of the two windows named Morvane.
bar_geometry() {
  local best="" area=0
  for id in $(xdotool search --name '^Morvane$'); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ $((WIDTH * HEIGHT)) -gt "$area" ]; then
      area=$((WIDTH * HEIGHT))
      best="${WIDTH}x${HEIGHT}+${X}+${Y}"
    fi
  done
  echo "$best"
}

shoot() {
  sleep 1.5
  import -window root -crop "$(bar_geometry)" +repage "$root/docs/$1"
}

rm -rf "$build"/wineprefix/drive_c/users/*/AppData/Roaming/"Ovix Project"
"$build/wine-run" "$build/app/Morvane.exe" &
for _ in $(seq 100); do
  [ -n "$(bar_geometry)" ] && break
  sleep 0.2
done
shoot bar-full.png
"$build/wine-run" "$build/tests/support/fixture_window.exe" "Another program" &
shoot bar-compact.png
echo "Saved docs/bar-full.png and docs/bar-compact.png"

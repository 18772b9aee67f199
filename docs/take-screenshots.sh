#!/usr/bin/env bash
# Remakes the screenshots of the bar under a virtual display: bar-full.png and bar-compact.png,
# its full look and, after another window has taken the front, its compact look; bar-dark.png,
# its full look with the app mode set to dark; bar-high-contrast.png, the copy built with the
# tests that is told high contrast is on and takes a high-contrast theme's colours;
# bar-row.png, bar-row-dark.png and bar-row-high-contrast.png, the same three looks with a button
# for each of four desktops, the third one current; and tray-number.png, Wine's notification
# area with the icon of the second of three desktops, the bar hidden and the taskbar light;
# menu-german.png and menu-japanese.png, the bar's menu as it opens for a user whose Windows is in
# German or Japanese (the locales and the CJK font come from scripts/install-deps.sh); and
# bar-two-monitors.png, a bar on each monitor of the two-monitor display.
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

settings_folder() { rm -rf "$build"/wineprefix/drive_c/users/*/AppData/Roaming/"Ovix Project"; }
# A settings file with the row of desktop buttons on.
row_settings() {
  settings_folder
  for roaming in "$build"/wineprefix/drive_c/users/*/AppData/Roaming; do
    mkdir -p "$roaming/Ovix Project/Morvane"
    printf '%s\n' '<?xml version="1.0" encoding="utf-8"?>' \
      '<root><Options><DesktopButtons Type="2">-1</DesktopButtons></Options></root>' \
      >"$roaming/Ovix Project/Morvane/Morvane.xml"
  done
}
desktops='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\VirtualDesktops'
# Four desktops as Explorer lists them, the third one current.
add_desktops() {
  local ids="" i
  for i in 1 2 3 4; do ids+="$(printf '%032d' "$i")"; done
  "$build/wine-run" reg add "$desktops" /v VirtualDesktopIDs /t REG_BINARY /d "$ids" /f >/dev/null 2>&1
  "$build/wine-run" reg add "$desktops" /v CurrentVirtualDesktop /t REG_BINARY /d "$(printf '%032d' 3)" /f \
    >/dev/null 2>&1
}
remove_desktops() { "$build/wine-run" reg delete "$desktops" /f >/dev/null 2>&1 || true; }
wait_for_bar() {
  for _ in $(seq 100); do
    [ -n "$(bar_geometry)" ] && break
    sleep 0.2
  done
}
# Closes the bar as its close box does, and the other program, and waits until they are gone.
close_all() {
  "$build/wine-run" taskkill /im Morvane.exe >/dev/null 2>&1 || true
  "$build/wine-run" taskkill /f /im fixture_window.exe >/dev/null 2>&1 || true
  wait "$@" 2>/dev/null || true
}
personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'

settings_folder
"$build/wine-run" "$build/app/Morvane.exe" &
bar=$!
wait_for_bar
shoot bar-full.png
"$build/wine-run" "$build/tests/support/fixture_window.exe" "Another program" &
other=$!
shoot bar-compact.png
close_all "$bar" "$other"

settings_folder
"$build/wine-run" reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d 0 /f >/dev/null 2>&1
"$build/wine-run" "$build/app/Morvane.exe" &
bar=$!
wait_for_bar
shoot bar-dark.png
close_all "$bar"
"$build/wine-run" reg delete "$personalize" /v AppsUseLightTheme /f >/dev/null 2>&1 || true

# It ends by itself and puts the system's colours back.
settings_folder
"$build/wine-run" "$build/tests/app/look_screenshot.exe" &
bar=$!
wait_for_bar
shoot bar-high-contrast.png
wait "$bar" || true

add_desktops
row_settings
"$build/wine-run" "$build/app/Morvane.exe" &
bar=$!
wait_for_bar
shoot bar-row.png
close_all "$bar"

row_settings
"$build/wine-run" reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d 0 /f >/dev/null 2>&1
"$build/wine-run" "$build/app/Morvane.exe" &
bar=$!
wait_for_bar
shoot bar-row-dark.png
close_all "$bar"
"$build/wine-run" reg delete "$personalize" /v AppsUseLightTheme /f >/dev/null 2>&1 || true

row_settings
"$build/wine-run" "$build/tests/app/look_screenshot.exe" &
bar=$!
wait_for_bar
shoot bar-row-high-contrast.png
wait "$bar" || true
remove_desktops
settings_folder

# The desktops as Explorer lists them, the second one current, and the options in the file.
desktops='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\VirtualDesktops'
guid() { printf '000000000000000000000000000000%02x' "$1"; }
"$build/wine-run" reg add "$desktops" /v VirtualDesktopIDs /t REG_BINARY /d "$(guid 1)$(guid 2)$(guid 3)" /f >/dev/null 2>&1
"$build/wine-run" reg add "$desktops" /v CurrentVirtualDesktop /t REG_BINARY /d "$(guid 2)" /f >/dev/null 2>&1
"$build/wine-run" reg add "$personalize" /v SystemUsesLightTheme /t REG_DWORD /d 1 /f >/dev/null 2>&1
data="$(echo "$build"/wineprefix/drive_c/users/*/AppData/Roaming)/Ovix Project/Morvane"
mkdir -p "$data"
printf '%s\n' '<?xml version="1.0" encoding="utf-8"?>' \
  '<root><Options><TrayNumber Type="2">-1</TrayNumber><ShowBar Type="2">0</ShowBar></Options></root>' >"$data/Morvane.xml"
"$build/wine-run" "$build/app/Morvane.exe" &
bar=$!
tray=""
for _ in $(seq 100); do
  tray="$(xdotool search --name '^Wine System Tray$' | head -n 1)" && [ -n "$tray" ] && break
  sleep 0.2
done
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$tray")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$root/docs/tray-number.png"
close_all "$bar"
"$build/wine-run" reg delete "$desktops" /f >/dev/null 2>&1 || true
"$build/wine-run" reg delete "$personalize" /v SystemUsesLightTheme /f >/dev/null 2>&1 || true
settings_folder

# The menu opened by a right-click on the bar, in the language of the bar's LANG.
shoot_menu() {
  settings_folder
  LANG="$1" "$build/wine-run" "$build/app/Morvane.exe" &
  bar=$!
  wait_for_bar
  local geometry x y
  geometry="$(bar_geometry)"
  x="${geometry#*+}"
  y="${x#*+}"
  x="${x%%+*}"
  xdotool mousemove "$((x + 96))" "$((y + 30))"
  sleep 1
  xdotool click 3
  sleep 1.5
  import -window root -crop "380x290+$((x + 88))+$((y + 22))" +repage "$root/docs/$2"
  xdotool key Escape
  close_all "$bar"
}
shoot_menu de_DE.UTF-8 menu-german.png
shoot_menu ja_JP.UTF-8 menu-japanese.png
# A bar on each of two monitors, on the two-monitor display: the band of the screen that holds
# both, halved, a grey line where the monitors meet.
two_monitor_shot() {
  settings_folder
  for roaming in "$build"/wineprefix/drive_c/users/*/AppData/Roaming; do
    mkdir -p "$roaming/Ovix Project/Morvane"
    printf '%s\n' '<?xml version="1.0" encoding="utf-8"?>' \
      '<root><Window><Left Type="9">200</Left><Top Type="9">300</Top></Window>' \
      '<Options><BarOnEveryMonitor Type="2">-1</BarOnEveryMonitor></Options></root>' \
      >"$roaming/Ovix Project/Morvane/Morvane.xml"
  done
  "$build/wine-run" "$build/app/Morvane.exe" &
  local bar=$!
  for _ in $(seq 100); do
    [ "$(xdotool search --onlyvisible --name '^Morvane$' | wc -l)" -ge 2 ] && break
    sleep 0.2
  done
  sleep 1.5
  import -window root -crop 3200x160+0+270 +repage png:- |
    convert - -resize 50% -stroke '#808080' -draw 'line 960,0 960,79' "$root/docs/bar-two-monitors.png"
  close_all "$bar"
  settings_folder
}
source "$root/scripts/two-monitors.sh"
morvane_on_two_monitors "$build" two_monitor_shot
echo "Saved docs/menu-german.png, docs/menu-japanese.png, docs/bar-full.png, docs/bar-compact.png," \
  "docs/bar-dark.png, docs/bar-high-contrast.png, docs/bar-row.png, docs/bar-row-dark.png," \
  "docs/bar-row-high-contrast.png, docs/tray-number.png and docs/bar-two-monitors.png (where the" \
  "two-monitor display starts)"

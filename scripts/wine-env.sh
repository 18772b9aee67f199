# Sourced: points Wine at the build tree's private prefix, creates it when missing and keeps
# one persistent wineserver for the caller's lifetime.
morvane_start_wine() {
  local build="$1"
  "$build/wine-run"   # creates the prefix on first use
  export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
  local server
  server="$(command -v wineserver64 || echo /usr/lib/wine/wineserver64)"
  [ -x "$server" ] || server=wineserver
  "$server" -p
  # wineboot starts what the Startup folder holds: a shortcut that an interrupted package
  # test left there would start the bar before every test.
  rm -f "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs/StartUp/*.lnk
  # Services started now would otherwise inherit a test runner's pipes and keep it waiting.
  "$build/wine-run" wineboot >/dev/null 2>&1 </dev/null || true
  MORVANE_WINESERVER="$server"
}
morvane_stop_wine() {
  [ -n "${MORVANE_WINESERVER:-}" ] && "$MORVANE_WINESERVER" -k 2>/dev/null || true
}

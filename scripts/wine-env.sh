# Sourced: points Wine at the build tree's private prefix, creates it when missing and keeps
# one persistent wineserver, whose PID the caller knows, until morvane_stop_wine.
morvane_start_wine() {
  local build="$1"
  "$build/wine-run"   # creates the prefix on first use
  export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
  local server
  server="$(command -v wineserver64 || echo /usr/lib/wine/wineserver64)"
  [ -x "$server" ] || server=wineserver
  MORVANE_WINESERVER="$server"
  # In the foreground of a job of this shell, so it has a PID of its own to wait for.
  "$server" -p -f </dev/null >/dev/null 2>&1 &
  MORVANE_WINESERVER_PID=$!
  # Until its socket is there (in the folder the server works in), a Wine program would
  # start a server of its own.
  for _ in $(seq 100); do
    [ -S "/proc/$MORVANE_WINESERVER_PID/cwd/socket" ] && break
    sleep 0.1
  done
  # wineboot starts what the Startup folder holds: a shortcut that an interrupted package
  # test left there would start the bar before every test.
  rm -f "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs/StartUp/*.lnk
  # Services started now would otherwise inherit a test runner's pipes and keep it waiting.
  "$build/wine-run" wineboot >/dev/null 2>&1 </dev/null || true
}
# Ends every Wine program on the prefix and the server with them.
morvane_stop_wine() {
  [ -n "${MORVANE_WINESERVER:-}" ] || return 0
  "$MORVANE_WINESERVER" -k 2>/dev/null || true
  if [ -n "${MORVANE_WINESERVER_PID:-}" ]; then
    kill "$MORVANE_WINESERVER_PID" 2>/dev/null || true
    wait "$MORVANE_WINESERVER_PID" 2>/dev/null || true
    MORVANE_WINESERVER_PID=""
  fi
}

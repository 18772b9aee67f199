# Sourced: runs the tests labelled "twomonitor" on an Xorg dummy server that shows Wine two
# monitors, when Xorg is installed and will start here; ends that server by its PID.
source "$(dirname "${BASH_SOURCE[0]}")/exit-trap.sh"
morvane_two_monitor_tests() {
  local build="$1" n=90 xorg status=0 root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  command -v Xorg >/dev/null 2>&1 || return 0
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xorg ":$n" -config "$root/scripts/xorg-two-monitors.conf" -noreset -nolisten tcp -novtswitch -sharevts \
    -logfile "$build/xorg-two-monitors.log" >/dev/null 2>&1 &
  xorg=$!
  morvane_on_exit "kill $xorg 2>/dev/null || true"
  for _ in $(seq 50); do
    DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  if ! DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
    echo "Xorg did not start: the two-monitor tests are left out" >&2
    kill "$xorg" 2>/dev/null || true
    return 0
  fi
  (
    export DISPLAY=":$n"
    # Wine reads the monitors when its server starts, so this pass gets a server of its own.
    "$build/wine-run" reg add 'HKCU\Software\Wine\X11 Driver' /v UseXVidMode /t REG_SZ /d N /f >/dev/null 2>&1
    morvane_stop_wine
    morvane_start_wine "$build"
    ctest --test-dir "$build" --output-on-failure --timeout 600 -L twomonitor </dev/null || status=$?
    morvane_stop_wine
    exit "$status"
  ) || status=$?
  kill "$xorg" 2>/dev/null || true
  wait "$xorg" 2>/dev/null || true
  return "$status"
}

# Sourced: runs the tests labelled "twomonitor" and "hotplug" on an Xorg dummy server whose
# second monitor xrandr switches on and off at run time (scripts/xorg-monitors-hotplug.conf),
# when Xorg and xrandr are installed and the server will start here; ends that server by its
# PID. Both kinds start with the two monitors (0,0)-(1920,1080), primary, and
# (1920,0)-(3200,1024); a "hotplug" test that switches the second one off switches it on again.
# Extra arguments go to ctest (for example: -R Hotplug). Run directly (bash scripts/two-monitors.sh
# [ctest arguments]) it runs them on the build tree as it is.
source "$(dirname "${BASH_SOURCE[0]}")/exit-trap.sh"
morvane_two_monitor_tests() {
  local build="$1"
  shift
  morvane_on_two_monitors "$build" ctest --test-dir "$build" --output-on-failure --timeout 600 \
    -L 'twomonitor|hotplug' "$@"
}

# Runs a command (its standard input empty) with DISPLAY on the two-monitor server and a Wine
# server of its own, which reads the monitors as it starts; nothing runs where the server cannot.
morvane_on_two_monitors() {
  local build="$1" n=90 xorg status=0 root
  shift
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  command -v Xorg >/dev/null 2>&1 || return 0
  if ! command -v xrandr >/dev/null 2>&1; then
    echo "xrandr is missing (x11-xserver-utils): what needs two monitors is left out" >&2
    return 0
  fi
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xorg ":$n" -config "$root/scripts/xorg-monitors-hotplug.conf" -noreset -nolisten tcp -novtswitch -sharevts \
    -logfile "$build/xorg-monitors-hotplug.log" >/dev/null 2>&1 &
  xorg=$!
  morvane_on_exit "kill $xorg 2>/dev/null || true"
  for _ in $(seq 50); do
    DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  if ! DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
    echo "Xorg did not start: what needs two monitors is left out" >&2
    kill "$xorg" 2>/dev/null || true
    return 0
  fi
  (
    export DISPLAY=":$n"
    # The second monitor is there before Wine's server starts, which reads the monitors.
    xrandr --addmode DUMMY1 1280x1024
    xrandr --output DUMMY1 --mode 1280x1024 --right-of DUMMY0
    xrandr >/dev/null
    "$build/wine-run" reg add 'HKCU\Software\Wine\X11 Driver' /v UseXVidMode /t REG_SZ /d N /f >/dev/null 2>&1
    morvane_stop_wine
    morvane_start_wine "$build"
    "$@" </dev/null || status=$?
    morvane_stop_wine
    exit "$status"
  ) || status=$?
  kill "$xorg" 2>/dev/null || true
  wait "$xorg" 2>/dev/null || true
  return "$status"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  source "$(dirname "$0")/wine-env.sh"
  morvane_on_exit morvane_stop_wine
  morvane_two_monitor_tests "${MORVANE_BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build}" "$@"
fi

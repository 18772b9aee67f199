# Sourced: gives the caller an X display. When DISPLAY is unset, starts Xvfb on a free
# number and ends that process, by its PID, when the caller's shell exits.
source "$(dirname "${BASH_SOURCE[0]}")/exit-trap.sh"
morvane_start_display() {
  if [ -n "${DISPLAY:-}" ]; then return 0; fi
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  MORVANE_XVFB_PID=$!
  morvane_on_exit 'kill "$MORVANE_XVFB_PID" 2>/dev/null || true'
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}

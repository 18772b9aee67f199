#!/usr/bin/env bash
# Installs what is missing, builds, and runs every benchmark under Wine on a display of its
# own; prints one Markdown table with the date and the machine it ran on.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${MORVANE_BUILD_DIR:-$root/build}")"
bash "$root/scripts/install-deps.sh"
MORVANE_BUILD_DIR="$build" bash "$root/scripts/build.sh" >/dev/null
source "$root/scripts/display.sh"
source "$root/scripts/wine-env.sh"
# A virtual display of its own: nothing on a desktop disturbs the figures, and the pointer
# the benchmarks move is not the user's.
unset DISPLAY
morvane_start_display
morvane_on_exit morvane_stop_wine
morvane_start_wine "$build"

# The programs run under Wine and take Windows paths.
windows_path() { local p="${1//\//\\}"; printf 'Z:%s' "$p"; }
morvane="$(windows_path "$build/app/Morvane.exe")"
minimal="$(windows_path "$build/bench/minimal_window.exe")"
fields="$(windows_path "$build/tests/support/fields_window.exe")"
# Each program's own notes (every run's figures, failures) go to a log beside the build.
log="$build/bench.log"
: >"$log"
run() { "$build/wine-run" "$build/bench/$1.exe" "${@:2}" </dev/null 2>>"$log"; }

status=0
echo "| Benchmark | Measure | Morvane | Reference | Ratio | Target | Met |"
echo "|---|---|---|---|---|---|---|"
run bench_size "$morvane" || status=$?
run bench_startup "$morvane" "$minimal" || status=$?
# Where the start-up time goes, step by step: to the log only.
run bench_startup_phases || status=$?
run bench_idle "$morvane" "$minimal" || status=$?
run bench_front_moves "$morvane" "$fields" || status=$?
run bench_desktop_number "$morvane" || status=$?
run bench_tray_number "$morvane" || status=$?
run bench_desktop_way "$morvane" || status=$?
run bench_settings || status=$?
morvane_stop_wine
# What a second bar costs, where the two-monitor display can start.
source "$root/scripts/two-monitors.sh"
morvane_on_two_monitors "$build" run bench_second_bar "$morvane" || status=$?

echo
cpu="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "Details of every run: $log"
echo "Ran on $(date -u +%Y-%m-%d): $(nproc) cores, ${cpu:-unknown CPU}, $(wine --version 2>/dev/null)."
exit "$status"

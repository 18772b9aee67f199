#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite under Wine; the whole suite
# also builds the project with clang and runs clang-tidy (scripts/clang-check.sh).
# Extra arguments go to ctest (for example: -L unit) and run those tests only.
# MORVANE_SKIP_CLANG_CHECK=1 leaves the clang checks out of the whole suite (scripts/flake-hunt.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MORVANE_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
MORVANE_BUILD_DIR="$build" bash "$root/scripts/build.sh"
source "$root/scripts/display.sh"
source "$root/scripts/wine-env.sh"
morvane_start_display
# Wine's programs go before the display they are on.
morvane_on_exit morvane_stop_wine
morvane_start_wine "$build"
status=0
ctest --test-dir "$build" --output-on-failure -j 2 --timeout 600 "$@" </dev/null || status=$?
morvane_stop_wine
if [ "$#" -eq 0 ]; then
  source "$root/scripts/two-monitors.sh"
  morvane_two_monitor_tests "$build" || status=$?
  [ "${MORVANE_SKIP_CLANG_CHECK:-}" = 1 ] || bash "$root/scripts/clang-check.sh" || status=$?
fi
exit "$status"

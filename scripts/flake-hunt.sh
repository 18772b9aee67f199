#!/usr/bin/env bash
# Hunts flaky tests: runs the test suite K times in a row, each run as scripts/test.sh runs it
# (a display and a Wine server of its own), with the CPU under load beside it (stress-ng on
# half the cores), and prints each run's failing tests and then a summary. Extra arguments go
# to ctest, as with scripts/test.sh; without them each run is the whole suite, the two-monitor
# tests included and the clang checks left out (they build and read code, they cannot flake).
# Each run's output goes to build/flake-hunt/run-N.log. The status is 0 when every run passed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if ! [[ "${1:-}" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: bash scripts/flake-hunt.sh K [ctest arguments]   (K runs, K >= 1)" >&2
  exit 2
fi
runs="$1"
shift
build="${MORVANE_BUILD_DIR:-$root/build}"
logs="$build/flake-hunt"
bash "$root/scripts/install-deps.sh"
mkdir -p "$logs"
rm -f "$logs"/*.log
echo "Building (log: $logs/build.log)"
if ! MORVANE_BUILD_DIR="$build" bash "$root/scripts/build.sh" >"$logs/build.log" 2>&1; then
  tail -n 30 "$logs/build.log" >&2
  exit 1
fi
source "$root/scripts/exit-trap.sh"

# The load and each run get a session of their own: an interrupt of this script reaches them
# only through its exit, which ends each of them with all it started, by its own id.
workers=$(($(nproc) / 2))
[ "$workers" -ge 1 ] || workers=1
setsid stress-ng --cpu "$workers" --quiet </dev/null >/dev/null 2>&1 &
load=$!
morvane_on_exit 'kill -TERM -- "-$load" 2>/dev/null || true; wait "$load" 2>/dev/null || true'
run_pid=""
morvane_on_exit '[ -z "$run_pid" ] || { kill -TERM -- "-$run_pid" 2>/dev/null || true; wait "$run_pid" 2>/dev/null || true; }'
echo "Flake hunt: $runs run(s) of the suite${*:+ (ctest $*)}, beside stress-ng --cpu $workers"

# The names in ctest's lists of failed tests ("  12 - Name (Failed)"), one a line.
failed_tests() {
  awk '/The following tests FAILED:/ { list = 1; next }
       list && /^[[:space:]]+[0-9]+ - / { sub(/^[[:space:]]+[0-9]+ - /, ""); print; next }
       { list = 0 }' "$1"
}
all_failures=""
red_runs=0
broken_runs=0
for run in $(seq "$runs"); do
  log="$logs/run-$run.log"
  status=0
  setsid env MORVANE_BUILD_DIR="$build" MORVANE_SKIP_CLANG_CHECK=1 bash "$root/scripts/test.sh" "$@" \
    </dev/null >"$log" 2>&1 &
  run_pid=$!
  wait "$run_pid" || status=$?
  run_pid=""
  failures="$(failed_tests "$log")"
  if [ "$status" -eq 0 ] && [ -z "$failures" ]; then
    echo "run $run of $runs: passed"
    continue
  fi
  red_runs=$((red_runs + 1))
  if [ -n "$failures" ]; then
    echo "run $run of $runs: $(grep -c . <<<"$failures") test(s) failed (log: $log)"
    sed 's/^/    /' <<<"$failures"
    all_failures+="$failures"$'\n'
  else
    broken_runs=$((broken_runs + 1))
    echo "run $run of $runs: failed with status $status before any test failed (log: $log)"
  fi
done

echo
if [ "$red_runs" -eq 0 ]; then
  echo "Flake hunt: all $runs run(s) passed under load"
  exit 0
fi
echo "Flake hunt: $red_runs of $runs run(s) failed"
[ "$broken_runs" -eq 0 ] || echo "    $broken_runs of them before any test failed (a build, a display or Wine that did not start)"
if [ -n "$all_failures" ]; then
  echo "Failing tests, with the number of runs they failed in:"
  # The status in brackets ("(Failed)", "(Timeout)") goes, so a test counts once per run.
  sed -E 's/ \([^()]*\)$//' <<<"${all_failures%$'\n'}" | sort | uniq -c | sort -rn | sed 's/^ */    /'
fi
exit 1

#!/usr/bin/env bash
# Sets up the machine, builds the native, fuzz, host and Windows presets and
# runs every test (the Windows ones under Wine). Exits non-zero when anything
# fails.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

"$root/scripts/setup.sh" || { echo "setup failed" >&2; exit 1; }

passed=0 failed=0 status=0
logs=$root/build/logs
mkdir -p "$logs"

build_preset() {  # preset; 0 when configured and built
  local preset=$1
  echo "== $preset: configure and build"
  if ! cmake --preset "$preset" >"$logs/configure-$preset.log" 2>&1; then
    cat "$logs/configure-$preset.log" >&2; status=1; failed=$((failed + 1)); return 1
  fi
  local built=0
  cmake --build --preset "$preset" >"$logs/build-$preset.log" 2>&1 || built=$?
  grep -E 'error|FAILED' "$logs/build-$preset.log" | head -n 40
  if [ $built -ne 0 ]; then
    echo "build of $preset failed (see $logs/build-$preset.log)" >&2
    status=1; failed=$((failed + 1)); return 1
  fi
}

run_preset() {  # preset
  local preset=$1 log=$logs/ctest-$1.log
  build_preset "$preset" || return
  echo "== $preset: tests"
  ctest --preset "$preset" 2>&1 | tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  local line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$line" ]; then status=1; failed=$((failed + 1)); return; fi
  bad=$(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"$line")
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  passed=$((passed + total - bad)); failed=$((failed + bad))
}

run_preset native
run_preset fuzz
# The host tools that the Windows build runs, and the benchmarks (built, not run).
build_preset host

"$root/scripts/wine-start.sh" || { echo "Wine did not start" >&2; exit 1; }
trap '"$root/scripts/wine-stop.sh"' EXIT
run_preset win32

echo
echo "$passed passed, $failed failed"
exit $status

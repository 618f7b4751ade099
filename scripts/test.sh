#!/usr/bin/env bash
# Sets up the machine, builds the native, fuzz, host and Windows presets and
# runs every test (the Windows ones under Wine). Exits non-zero when anything
# fails. CI runs it without arguments; for a quick local run:
#   scripts/test.sh [PRESET...] [-L LABEL] [-R REGEX]
# PRESET is native, fuzz, host or win32 (the Windows tests need the native
# build's peer, which is then built too); LABEL is unit, e2e, scenes or fuzz
# and REGEX a pattern of test names, both handed to ctest.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

presets=() ctest_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    native | fuzz | host | win32) presets+=("$1") ;;
    -L | -R)
      [ $# -ge 2 ] || { echo "test.sh: $1 needs a value" >&2; exit 2; }
      ctest_args+=("$1" "$2"); shift ;;
    *) sed -n '2,9s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
  esac
  shift
done
[ ${#presets[@]} -gt 0 ] || presets=(native fuzz host win32)
wanted() { [[ " ${presets[*]} " == *" $1 "* ]]; }

# How long each phase took, printed at the end: a slow run shows where its
# time went.
phases=()
phase_start=$SECONDS
phase_done() {  # name: the time since the last phase ended is this one's
  local took=$((SECONDS - phase_start))
  phases+=("$(printf '%-22s %3d min %02d s' "$1" $((took / 60)) $((took % 60)))")
  phase_start=$SECONDS
}
print_phases() {
  local line
  echo
  echo "time by phase:"
  for line in "${phases[@]}"; do echo "  $line"; done
  printf '  %-22s %3d min %02d s\n' "in all" $((SECONDS / 60)) $((SECONDS % 60))
}

"$root/scripts/setup.sh" || { echo "setup failed" >&2; exit 1; }
phase_done setup

passed=0 failed=0 status=0
logs=$root/build/logs
mkdir -p "$logs"

build_preset() {  # preset; 0 when configured and built
  local preset=$1
  echo "== $preset: configure and build"
  if ! cmake --preset "$preset" >"$logs/configure-$preset.log" 2>&1; then
    phase_done "$preset build"
    cat "$logs/configure-$preset.log" >&2; status=1; failed=$((failed + 1)); return 1
  fi
  local built=0
  cmake --build --preset "$preset" >"$logs/build-$preset.log" 2>&1 || built=$?
  phase_done "$preset build"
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
  # CTest starts the longest tests first, by the times it keeps from earlier
  # runs. A new build tree has none and takes those of a whole run kept here,
  # so that no long test starts last and runs alone at the end.
  local costs=$root/build/$preset/Testing/Temporary/CTestCostData.txt
  if [ ! -s "$costs" ] && [ -f "$root/scripts/test-times/$preset.txt" ]; then
    mkdir -p "$(dirname "$costs")" && cp "$root/scripts/test-times/$preset.txt" "$costs"
  fi
  ctest --preset "$preset" "${ctest_args[@]}" 2>&1 | tee "$log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  phase_done "$preset tests"
  local line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$line" ]; then
    # A label or pattern that no test of this preset has is not a failure.
    [ ${#ctest_args[@]} -gt 0 ] && grep -q 'No tests were found' "$log" && return
    status=1; failed=$((failed + 1)); return
  fi
  bad=$(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"$line")
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  passed=$((passed + total - bad)); failed=$((failed + bad))
}

if wanted native; then
  run_preset native
elif wanted win32; then
  build_preset native  # the platform peer
fi
wanted fuzz && run_preset fuzz
# The host tools that the Windows build runs, and the benchmarks (built, not run).
wanted host && build_preset host

if wanted win32; then
  "$root/scripts/wine-start.sh" || { echo "Wine did not start" >&2; exit 1; }
  trap '"$root/scripts/wine-stop.sh"' EXIT
  phase_done "Wine start"
  run_preset win32
fi

print_phases
echo
echo "$passed passed, $failed failed"
exit $status

#!/usr/bin/env bash
# Runs every test of a build with ctest, as make test does. A test that fails is run once more
# only when it carries the label wine-start, which tests/CMakeLists.txt gives the tests that
# depend on Wine's or Xvfb's start-up; any other failure, or a rerun that fails again, fails the
# run. Every rerun is listed at the end, passed or not, so that a test failing now and then is
# seen even when its second run passes. Programs that Wine or Xvfb ended before they wrote a
# byte, which cmake/wine-run.sh starts once more itself, are listed at the end as well.
# Usage: ctest-rerun.sh PRESET
set -u
preset=$1
label=wine-start
cd "$(dirname "$0")/.." || exit 1
failures="build/$preset/Testing/Temporary/LastTestsFailed.log"
export MORVANE_WINE_START_LOG="$PWD/build/$preset/Testing/wine-started-again.log"
mkdir -p "$(dirname "$MORVANE_WINE_START_LOG")"
rm -f "$MORVANE_WINE_START_LOG"

# The names in ctest's list of the tests that failed in its last run ("NUMBER:NAME" lines).
failed() { [ -f "$failures" ] && sed 's/^[0-9]*://' "$failures"; }

# The programs cmake/wine-run.sh started once more, if any.
started_again() {
    [ -s "$MORVANE_WINE_START_LOG" ] || return 0
    echo
    echo "Started once more by cmake/wine-run.sh, as Wine or Xvfb ended them before they wrote a byte:"
    sed 's/^/  /' "$MORVANE_WINE_START_LOG"
}

rm -f "$failures"
if ctest --preset "$preset"; then
    started_again
    exit 0
fi
first=$(failed)
if [ -z "$first" ]; then
    echo "ctest failed before it could name a failed test." >&2
    exit 1
fi
labelled=$(ctest --preset "$preset" -N -L "^$label\$" | sed -n 's/^ *Test *#[0-9]*: *//p')
status=0
rerun=()
kept=()
for name in $first; do
    if grep -qxF -- "$name" <<<"$labelled"; then rerun+=("$name"); else kept+=("$name"); fi
done
if [ ${#rerun[@]} -eq 0 ]; then
    started_again
    exit 1
fi
[ ${#kept[@]} -eq 0 ] || status=1

echo
echo "== Once more, as they depend on Wine's or Xvfb's start-up (label $label): ${rerun[*]} =="
names=$(printf '%s\n' "${rerun[@]}" | sed 's/[]\\.*^$()+?{}|[]/\\&/g' | paste -sd '|')
rm -f "$failures"
ctest --preset "$preset" --no-tests=error -R "^($names)\$"
again_status=$?
again=$(failed)
if [ $again_status -ne 0 ] && [ -z "$again" ]; then
    echo "ctest failed before it could name a failed test." >&2
    status=1
fi
echo
echo "Reruns in the $preset build (label $label):"
for name in "${rerun[@]}"; do
    if grep -qxF -- "$name" <<<"$again"; then
        echo "  $name failed, and failed again"
        status=1
    else
        echo "  $name failed, then passed"
    fi
done
for name in "${kept[@]}"; do echo "  $name failed, and is not run again (no label $label)"; done
started_again
exit $status

#!/bin/sh
# cmake/wine-run.sh with a stand-in for wine: a program that failed without writing a byte
# (Wine or Xvfb ended it at start-up) is started once more and named in MORVANE_WINE_START_LOG;
# one that wrote before failing, or that passed, is started once.
# Usage: wine_run_test.sh PROJECT_SOURCE_DIR
set -u
source_dir=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/prefix"
: >"$work/prefix/system.reg"
# The stand-in: each start is counted; the starts that FAIL_SILENTLY names (1, 1 2, ...) fail
# without a word, the others write what WRITE says and end with STATUS.
cat >"$work/bin/wine" <<'WINE'
#!/bin/sh
n=$(($(cat "$COUNT" 2>/dev/null || echo 0) + 1))
echo $n >"$COUNT"
for silent in $FAIL_SILENTLY; do [ "$silent" = "$n" ] && exit 3; done
echo "$WRITE"
exit "$STATUS"
WINE
chmod +x "$work/bin/wine"
failures=0
# case: FAIL_SILENTLY WRITE STATUS -> exit status, starts, lines in the log
check() {
    rm -f "$work/count" "$work/log"
    output=$(PATH="$work/bin:$PATH" DISPLAY=:0 COUNT="$work/count" FAIL_SILENTLY="$1" \
             WRITE="$2" STATUS="$3" MORVANE_WINE_START_LOG="$work/log" \
             "$source_dir/cmake/wine-run.sh" "$work/prefix" program.exe --flag </dev/null 2>&1)
    status=$?
    starts=$(cat "$work/count")
    logged=$(cat "$work/log" 2>/dev/null | wc -l)
    if [ "$status" != "$4" ] || [ "$starts" != "$5" ] || [ "$logged" != "$6" ]; then
        echo "FAIL_SILENTLY='$1' WRITE='$2' STATUS=$3: exit $status, $starts starts," \
             "$logged logged; expected exit $4, $5 starts, $6 logged (output: $output)"
        failures=$((failures + 1))
    fi
}
check "1" "passed" 0      0 2 1   # ended at start-up, then passed
grep -q "^program.exe --flag (exit status 3, not a byte written)$" "$work/log" ||
    { echo "the log does not name the program: $(cat "$work/log")"; failures=$((failures + 1)); }
check "1 2" "passed" 0    3 2 1   # ended at start-up twice: the run fails
check "" "passed" 0       0 1 0   # passed at once
check "" "a failure" 1    1 1 0   # wrote, then failed: not started again
[ "$failures" -eq 0 ] && echo "wine-run.sh: every case as expected"
[ "$failures" -eq 0 ]

#!/bin/sh
# Runs a Windows program under Wine in the build's own prefix.
# Usage: wine-run.sh PREFIX PROGRAM [ARGS...]
# Without a display the program gets a virtual one, so windowed tests run headless.
prefix=$1
shift
. "$(dirname "$0")/wine-env.sh"
wine_env "$prefix"
wine_boot_build
run() {
    if [ -z "${DISPLAY:-}" ]; then
        xvfb-run -a -s "-screen 0 1600x1000x24" wine "$@"
    else
        wine "$@"
    fi
}
# The prefix's own processes (services, devices, the desktop) that start with a program inherit
# its output and keep it open until they wind down, seconds later; whoever reads the output to
# its end (ctest) would wait for them too. So the program writes into files, passed on when it
# is done; on a terminal only its errors do, and its output shows as it comes.
out= err=
trap 'rm -f "$out" "$err"' EXIT
err=$(mktemp) || exit 1
# The desktop (explorer.exe) outlives the program too, and when xvfb-run takes the virtual
# display away it says so: "X connection to :99 broken (explicit kill or server shutdown).".
# After a program that ended well that line (ended by "\r\n", as Wine writes it) is dropped;
# after one that failed, everything shows. (Waiting for the prefix's processes to end,
# wineserver -w, would cost two seconds a run.)
cr=$(printf '\r')
ours() {
    grep -v -x "X connection to :[0-9]* broken (explicit kill or server shutdown)\.$cr\{0,1\}" \
        "$err"
}
if [ -t 1 ]; then
    run "$@" 2>"$err"
    status=$?
else
    out=$(mktemp) || exit 1
    run "$@" >"$out" 2>"$err"
    status=$?
    # Every program run here writes before it can fail (a test its summary, the runner the
    # scenario that failed), so one that failed without writing a byte was never started: Wine
    # or Xvfb ended it at start-up, within a tenth of a second. It is started once more, and the
    # file MORVANE_WINE_START_LOG names, when set (make test sets it), gets a line saying so.
    if [ "$status" -ne 0 ] && [ ! -s "$out" ] && [ -z "$(ours)" ]; then
        if [ -n "${MORVANE_WINE_START_LOG:-}" ]; then
            echo "$* (exit status $status, not a byte written)" >>"$MORVANE_WINE_START_LOG"
        fi
        run "$@" >"$out" 2>"$err"
        status=$?
    fi
    cat "$out"
fi
if [ "$status" -eq 0 ]; then
    ours >&2
else
    cat "$err" >&2
fi
exit $status

#!/bin/sh
# Runs a Windows program under Wine in the build's own prefix.
# Usage: wine-run.sh PREFIX PROGRAM [ARGS...]
# Without a display the program gets a virtual one, so windowed tests run headless.
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8 LC_ALL=C.UTF-8
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$prefix" && wineboot -i >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
fi
run() {
    if [ -z "${DISPLAY:-}" ]; then
        xvfb-run -a -s "-screen 0 1600x1000x24" wine "$@"
    else
        wine "$@"
    fi
}
if [ -t 1 ]; then
    run "$@"
    exit
fi
# The prefix's own processes (services, devices) that start with a program inherit its output
# and keep it open until they wind down, seconds later; whoever reads the output to its end
# (ctest) would wait for them too. So the program writes into files, passed on when it is done.
out=$(mktemp) && err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT
run "$@" >"$out" 2>"$err"
status=$?
cat "$out"
cat "$err" >&2
exit $status

#!/bin/sh
# Runs a Windows program under Wine in a prefix of the real-run tests' own, apart from the
# build's: its graphics driver is null, so the consoles that scripts start need no display.
# Whatever the program leaves running in the prefix is ended afterwards.
# Usage: real-run.sh PREFIX PROGRAM [ARGS...]
prefix=$1
shift
. "$(dirname "$0")/wine-env.sh"
wine_env "$prefix"
wine_boot 'HKCU\Software\Wine\Drivers' Graphics null
status=0
timeout -k 10 300 wine "$@" || status=$?
wineserver -k
exit $status

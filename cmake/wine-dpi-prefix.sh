#!/bin/sh
# Prints the path of a copy of a Wine prefix whose screen has another DPI (the registry's
# HKCU\Control Panel\Desktop LogPixels), creating the copy (wine-prefix-copy.sh) when it is
# missing.
# Usage: wine-dpi-prefix.sh PREFIX DPI
set -e
prefix=$1
dpi=$2
copy="$prefix-dpi$dpi"
if [ ! -f "$copy/.dpi" ]; then
    "$(dirname "$0")/wine-prefix-copy.sh" "$prefix" "dpi$dpi" >/dev/null
    . "$(dirname "$0")/wine-env.sh"
    wine_env "$copy"
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -w
    touch "$copy/.dpi"
fi
echo "$copy"

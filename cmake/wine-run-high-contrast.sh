#!/bin/sh
# Runs a Windows program under Wine with a high-contrast colour scheme: in a copy of the build's
# prefix (wine-high-contrast-prefix.sh), otherwise as wine-run.sh does.
# Usage: wine-run-high-contrast.sh PREFIX PROGRAM [ARGS...]
here=$(dirname "$0")
copy=$("$here/wine-high-contrast-prefix.sh" "$1") || exit 1
shift
exec "$here/wine-run.sh" "$copy" "$@"

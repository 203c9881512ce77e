#!/bin/sh
# Runs a Windows program under Wine, as wine-run.sh does, with a pointer it can ask to click:
# xdotool makes the clicks on the X display, as a hand on the mouse does, so they reach the
# program as the system's own input, and the system finds its double-clicks in them.
# Usage: wine-run-pointer.sh PREFIX PROGRAM [ARGS...]
# The program finds a folder in MORVANE_POINTER_FOLDER (a Windows path) and asks for two clicks
# of the left button by putting the file "click" there, holding "X1 Y1 X2 Y2 GAP": a click at the
# screen point X1, Y1, and GAP milliseconds later one at X2, Y2. The file is gone once they are
# made. Without a display the program and the pointer get a virtual one.
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$here/wine-run-pointer.sh" "$@"
fi
folder=$(mktemp -d) || exit 1
trap 'rm -rf "$folder"' EXIT
MORVANE_POINTER_FOLDER="Z:$(printf '%s' "$folder" | tr / '\\')"
export MORVANE_POINTER_FOLDER
"$here/wine-run.sh" "$@" &
program=$!
while kill -0 "$program" 2>/dev/null; do
    # The program writes the request beside it and then renames it, so it is read whole.
    if [ -f "$folder/click" ] && read -r x1 y1 x2 y2 gap <"$folder/click"; then
        seconds=$(printf '%d.%03d' $((gap / 1000)) $((gap % 1000)))
        xdotool mousemove "$x1" "$y1" click 1 sleep "$seconds" mousemove "$x2" "$y2" click 1
        rm -f "$folder/click"
    fi
    sleep 0.05
done
wait "$program"

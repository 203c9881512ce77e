#!/bin/sh
# Prints the path of a copy of a Wine prefix whose colour scheme is high contrast (white on
# black, as Windows' "High Contrast Black"), creating the copy (wine-prefix-copy.sh) when it is
# missing. Its visual style stays on, as Wine keeps it; Wine 8 has no switch that reports high
# contrast on, so only the colours change.
# Usage: wine-high-contrast-prefix.sh PREFIX
set -e
prefix=$1
copy="$prefix-highcontrast"
if [ ! -f "$copy/.highcontrast" ]; then
    "$(dirname "$0")/wine-prefix-copy.sh" "$prefix" highcontrast >/dev/null
    . "$(dirname "$0")/wine-env.sh"
    wine_env "$copy"
    key='HKCU\Control Panel\Colors'
    while read -r name colour; do
        wine reg add "$key" /v "$name" /t REG_SZ /d "$colour" /f >/dev/null 2>&1
    done <<COLOURS
ActiveBorder 128 128 128
ActiveTitle 0 0 0
AppWorkSpace 0 0 0
Background 0 0 0
ButtonAlternateFace 192 192 192
ButtonDkShadow 255 255 255
ButtonFace 0 0 0
ButtonHilight 255 255 255
ButtonLight 255 255 255
ButtonShadow 128 128 128
ButtonText 255 255 255
GradientActiveTitle 0 0 0
GradientInactiveTitle 0 0 0
GrayText 63 242 63
Hilight 26 235 255
HilightText 0 0 0
HotTrackingColor 255 255 0
InactiveBorder 128 128 128
InactiveTitle 0 0 0
InactiveTitleText 63 242 63
InfoText 255 255 255
InfoWindow 0 0 0
Menu 0 0 0
MenuBar 0 0 0
MenuHilight 26 235 255
MenuText 255 255 255
Scrollbar 0 0 0
TitleText 255 255 255
Window 0 0 0
WindowFrame 255 255 255
WindowText 255 255 255
COLOURS
    # What Windows keeps for the scheme; Wine 8 does not read it.
    wine reg add 'HKCU\Control Panel\Accessibility\HighContrast' /v Flags /t REG_SZ /d 127 /f \
        >/dev/null 2>&1
    wineserver -w
    touch "$copy/.highcontrast"
fi
echo "$copy"

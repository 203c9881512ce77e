# The one place of the environment Wine runs in for this project; sourced (". wine-env.sh") by
# the runners (wine-run*.sh, real-run.sh), the prefix scripts and the Makefile.
# - WINEPREFIX: a prefix of the build's own, never the user's ~/.wine;
# - WINEDEBUG=-all: no debug channels on standard error;
# - WINEDLLOVERRIDES: no Mono or Gecko, so nothing asks to install them;
# - LANG and LC_ALL: the Unix locale Wine takes the code pages from, C.UTF-8 (ANSI 1252, OEM
#   437) unless a runner gives another.

# wine_env PREFIX [LOCALE]
wine_env() {
    export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export LANG="${2:-C.UTF-8}" LC_ALL="${2:-C.UTF-8}"
}

# wine_boot [KEY NAME VALUE]: the first time, boots the prefix wine_env named, sets that
# registry value in it, and waits for the prefix's processes to end.
wine_boot() {
    [ -f "$WINEPREFIX/system.reg" ] && return 0
    mkdir -p "$WINEPREFIX" && wineboot -i >/dev/null 2>&1
    [ $# -eq 0 ] || wine reg add "$1" /v "$2" /d "$3" /f >/dev/null 2>&1
    wineserver -w
}

# The build's prefix: its windows are not managed, since without a window manager Wine would
# otherwise wait for one each time a window closes.
wine_boot_build() {
    wine_boot 'HKCU\Software\Wine\X11 Driver' Managed N
}

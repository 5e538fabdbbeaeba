#!/usr/bin/env bash
# Starts the shadow tool Sorvel under Wine from run/Sorvel (programs refreshed on every
# run, its Sorvel.ini kept), built from the delivered 32-bit suite or with --x86_64 from
# the 64-bit one.
# On the current X display it starts Sorvel (and the program named, if any) as they are.
# Without a display it starts a virtual one with a compositing manager (xcompmgr), so that
# the shadows blend with what lies under them as on Windows, starts Notepad beside Sorvel
# (or the program named) and says how to take a screenshot.
# Each build runs on its own kind of Windows (scripts/wine-env.sh): the 32-bit one in the
# 32-bit prefix run/wineprefix32, where Notepad is 32-bit as well and gets its shadows from
# the 32-bit hook library, the 64-bit one in run/wineprefix.
# Usage: scripts/run-shadow.sh [--x86_64] [program to start beside it, e.g. notepad]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/run-arch.sh"

folder="$root/run/Sorvel"
mkdir -p "$folder/Languages"
cp -f "$root/build/$arch/out/Sorvel/Sorvel.exe" "$root/build/$arch/out/Sorvel/Sorvel.dll" "$folder/"
cp -f "$root/build/$arch/out/Sorvel/Languages/"*.lang "$folder/Languages/"

had_display=${DISPLAY:-}
wine_env_start "$root/run/$(suite_prefix_name "$arch")" keep-display "$arch"
compositor=""
stop_all() {
    [ -z "$compositor" ] || kill "$compositor" 2>/dev/null || true
    wine_env_stop
}
trap stop_all EXIT
trap "exit 130" INT TERM
companion=("$@")
# Wine draws the window frames itself where no window manager does (the display this
# script starts has none); on the user's display the window manager draws them.
if [ -z "$had_display" ]; then
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 </dev/null || true
else
    "$WINE" reg delete 'HKCU\Software\Wine\X11 Driver' /v Decorated /f >/dev/null 2>&1 </dev/null || true
fi
if [ -z "$had_display" ]; then
    xcompmgr -d "$DISPLAY" >/dev/null 2>&1 &
    compositor=$!
    [ ${#companion[@]} -gt 0 ] || companion=(notepad)
    echo "Sorvel ($arch build) runs on the virtual display $DISPLAY (1280x1024) with a compositor."
    echo "Screenshot: DISPLAY=$DISPLAY import -window root shadow.png"
else
    echo "Sorvel ($arch build) runs on the display $DISPLAY."
fi
# A hook library reaches only programs of its own bitness: each build runs in the prefix of
# its own kind of Windows, so the Notepad Wine starts by name matches it.
echo "Stop it with Ctrl+C (or Exit in its tray menu)."
cd "$folder"
"$WINE" "$folder/Sorvel.exe" &
if [ ${#companion[@]} -gt 0 ]; then
    sleep 3
    "$WINE" "${companion[@]}" &
fi
"$WINESERVER" -w

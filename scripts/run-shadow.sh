#!/usr/bin/env bash
# Starts the shadow tool Sorvel under Wine from run/Sorvel (programs refreshed on every
# run, its Sorvel.ini kept). Uses the current X display when there is one; otherwise
# starts a virtual one and says how to take a screenshot of it.
# Usage: scripts/run-shadow.sh [program to start beside it, e.g. notepad]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" x86_64

folder="$root/run/Sorvel"
mkdir -p "$folder/Languages"
cp -f "$root/build/x86_64/out/Sorvel/Sorvel.exe" "$root/build/x86_64/out/Sorvel/Sorvel.dll" "$folder/"
cp -f "$root/build/x86_64/out/Sorvel/Languages/"*.lang "$folder/Languages/"

. "$root/scripts/wine-env.sh"
had_display=${DISPLAY:-}
wine_env_start "$root/run/wineprefix" keep-display
trap wine_env_stop EXIT
trap "exit 130" INT TERM
if [ -z "$had_display" ]; then
    echo "Sorvel runs on the virtual display $DISPLAY (1280x1024)."
    echo "Screenshot: DISPLAY=$DISPLAY import -window root shadow.png"
else
    echo "Sorvel runs on the display $DISPLAY."
fi
echo "Stop it with Ctrl+C (or Exit in its tray menu)."
cd "$folder"
"$WINE64" "$folder/Sorvel.exe" &
if [ $# -gt 0 ]; then
    sleep 3
    "$WINE64" "$@" &
fi
"$WINESERVER" -w

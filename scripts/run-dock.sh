#!/usr/bin/env bash
# The run command: installs what is missing, builds the delivered 32-bit suite (or with
# --x86_64 the 64-bit one) and starts the dock under Wine with the sample item list. Uses
# the current X display when there is one; otherwise starts a virtual one and says how to
# take a screenshot of it.
# The dock runs from run/Tolvane whichever build it is: programs are refreshed on every
# run, while the user's settings and items there are kept (data files are copied only
# where missing). Each build runs on its own kind of Windows (scripts/wine-env.sh): the
# 32-bit one in the 32-bit prefix run/wineprefix32, the 64-bit one in run/wineprefix.
# The dock is started through Wine's start command (start /unix), apart from the console that
# Wine makes of the terminal: a console program started from the dock, such as the Command
# Prompt item, then gets a console window of its own instead of printing into the terminal
# the script ran in (and ending, since it cannot read from it).
# Usage: scripts/run-dock.sh [--x86_64] [dock arguments, e.g. -debug]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/run-arch.sh"

folder="$root/run/Tolvane"
mkdir -p "$folder"
(cd "$root/build/$arch/out/Tolvane" && find . -type f \( -name '*.exe' -o -name '*.dll' -o -name '*.lang' \) \
    -exec cp --parents -f {} "$folder/" \; && find . -type f ! -name '*.exe' ! -name '*.dll' ! -name '*.lang' \
    -exec cp --parents -n {} "$folder/" \;)

had_display=${DISPLAY:-}
wine_env_start "$root/run/$(suite_prefix_name "$arch")" keep-display "$arch"
trap wine_env_stop EXIT
trap "exit 130" INT TERM
if [ -z "$had_display" ]; then
    echo "The dock ($arch build) runs on the virtual display $DISPLAY (1280x1024)."
    echo "Screenshot: DISPLAY=$DISPLAY import -window root dock.png"
else
    echo "The dock ($arch build) runs on the display $DISPLAY."
fi
echo "Stop it with Ctrl+C (or its Exit command)."
cd "$folder"
"$WINE" explorer /desktop=Suite,1280x1024 start /unix "$folder/Tolvane.exe" "$@"
# explorer may return once the program has started: keep the display up while any
# program of this prefix runs.
"$WINESERVER" -w

#!/usr/bin/env bash
# Builds the delivered 32-bit suite (or with --x86_64 the 64-bit one) and starts the
# miniature tool Vistrel under Wine. When the
# prefix has no settings file yet, it first writes one with the hotkey Ctrl+Shift+A
# ("nqhotkey" 65:6), Ctrl+Shift+D for show/hide desktop ("nqdesktophotkey" 68:6)
# and the upper-left hot-zone, so that no first-run question appears.
# Uses the current X display when there is one, otherwise a virtual one.
# Usage: scripts/run-vistrel.sh [--x86_64]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=i686
case "${1:-}" in
    --x86_64) arch=x86_64; shift ;;
    --i686) shift ;;
esac
"$root/scripts/setup.sh"
. "$root/scripts/wine-env.sh"
suite_run_arch_or_exit "$arch"
"$root/scripts/build.sh" "$arch"

had_display=${DISPLAY:-}
wine_env_start "$root/run/wineprefix" keep-display
trap wine_env_stop EXIT
trap "exit 130" INT TERM

appdata="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming"
mkdir -p "$appdata"
[ -f "$appdata/vistrel.cfg" ] || printf 'nqhotkey=65:6\nnqdesktophotkey=68:6\nnqhotzone=upperleft\n' >"$appdata/vistrel.cfg"

remote="$root/build/$arch/miniature/tests/vistrel-remote.exe"
echo "Vistrel ($arch build) runs hidden on the display $DISPLAY (settings: $appdata/vistrel.cfg)."
[ -n "$had_display" ] || echo "Screenshot: DISPLAY=$DISPLAY import -window root vistrel.png"
echo "Remote control, from another shell with the same WINEPREFIX=$WINEPREFIX and DISPLAY=$DISPLAY:"
echo "  $WINE64 explorer /desktop=Suite,1280x1024 $remote hotkey 65:6    (Ctrl+Shift+A)"
echo "  $WINE64 explorer /desktop=Suite,1280x1024 $remote hotkey 68:6    (Ctrl+Shift+D: show/hide desktop)"
echo "  $WINE64 explorer /desktop=Suite,1280x1024 $remote tray           (opens the settings)"
echo "  $WINE64 explorer /desktop=Suite,1280x1024 $remote cursor 0 0     (the upper-left hot-zone)"
echo "  $WINE64 explorer /desktop=Suite,1280x1024 $remote command 32779  (quits Vistrel)"
echo "Stop it with Ctrl+C or the quit command."
"$WINE64" explorer /desktop=Suite,1280x1024 "$root/build/$arch/out/Vistrel/Vistrel.exe" "$@"
"$WINESERVER" -w

#!/usr/bin/env bash
# Builds the delivered 32-bit suite (or with --x86_64 the 64-bit one) and starts the
# miniature tool Vistrel under Wine. When the
# prefix has no settings file yet, it first writes one with the hotkey Ctrl+Shift+A
# ("nqhotkey" 65:6), Ctrl+Shift+D for show/hide desktop ("nqdesktophotkey" 68:6)
# and the upper-left hot-zone, so that no first-run question appears.
# Uses the current X display when there is one, otherwise a virtual one. Each build runs on
# its own kind of Windows (scripts/wine-env.sh): the 32-bit one in the 32-bit prefix
# run/wineprefix32, the 64-bit one in run/wineprefix. The settings file lives in the
# prefix: the first 32-bit run takes over the one the 32-bit build used to keep in
# run/wineprefix.
# Usage: scripts/run-vistrel.sh [--x86_64]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/run-arch.sh"

had_display=${DISPLAY:-}
wine_env_start "$root/run/$(suite_prefix_name "$arch")" keep-display "$arch"
trap wine_env_stop EXIT
trap "exit 130" INT TERM

appdata="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming"
mkdir -p "$appdata"
# Runs of the 32-bit build before it had a prefix of its own kept their settings in the
# 64-bit prefix: carry them over once.
old_settings="$root/run/wineprefix/drive_c/users/$(whoami)/AppData/Roaming/vistrel.cfg"
if [ "$arch" = i686 ] && [ ! -f "$appdata/vistrel.cfg" ] && [ -f "$old_settings" ]; then
    cp -p "$old_settings" "$appdata/vistrel.cfg"
    echo "Settings taken over from $old_settings."
fi
[ -f "$appdata/vistrel.cfg" ] || printf 'nqhotkey=65:6\nnqdesktophotkey=68:6\nnqhotzone=upperleft\n' >"$appdata/vistrel.cfg"

remote="$root/build/$arch/miniature/tests/vistrel-remote.exe"
echo "Vistrel ($arch build) runs hidden on the display $DISPLAY (settings: $appdata/vistrel.cfg)."
[ -n "$had_display" ] || echo "Screenshot: DISPLAY=$DISPLAY import -window root vistrel.png"
echo "Remote control, from another shell with the same WINEPREFIX=$WINEPREFIX and DISPLAY=$DISPLAY:"
echo "  $WINE explorer /desktop=Suite,1280x1024 $remote hotkey 65:6    (Ctrl+Shift+A)"
echo "  $WINE explorer /desktop=Suite,1280x1024 $remote hotkey 68:6    (Ctrl+Shift+D: show/hide desktop)"
echo "  $WINE explorer /desktop=Suite,1280x1024 $remote tray           (opens the settings)"
echo "  $WINE explorer /desktop=Suite,1280x1024 $remote cursor 0 0     (the upper-left hot-zone)"
echo "  $WINE explorer /desktop=Suite,1280x1024 $remote command 32779  (quits Vistrel)"
echo "Stop it with Ctrl+C or the quit command."
"$WINE" explorer /desktop=Suite,1280x1024 "$root/build/$arch/out/Vistrel/Vistrel.exe" "$@"
"$WINESERVER" -w

#!/usr/bin/env bash
# Takes the README's pictures: starts each program of the delivered 32-bit build (or with
# --x86_64 the 64-bit one) on a virtual display of its own, plays the user with the
# pointer, keys and window commands, and saves what the screen shows as PNG files.
#   Tolvane  in a Wine virtual desktop: at rest, magnified under the pointer with its label,
#            with a minimized Notepad, its menu, two tabs of its settings sheet;
#   Vistrel  in a Wine virtual desktop: its view of Notepad, Registry Editor and Wine
#            configuration, and its settings window;
#   Sorvel   outside a virtual desktop with a compositor (xcompmgr), as scripts/run-shadow.sh
#            shows it: Notepad with its shadows, and the settings sheet.
# Every run starts from fresh copies of the program folders and a prefix of its own under
# build/screenshots-<arch>/, so the pictures never depend on the user's settings. The prefix
# is of the build's own kind of Windows (scripts/wine-env.sh): for the delivered build a
# 32-bit one, where Notepad is 32-bit and its minimized window goes into the dock.
# Usage: scripts/screenshots.sh [--x86_64] [output folder, default docs/screenshots]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/run-arch.sh"
out=$(mkdir -p "${1:-$root/docs/screenshots}" && cd "${1:-$root/docs/screenshots}" && pwd)

work="$root/build/screenshots-$arch"
rm -rf "$work"
mkdir -p "$work"
cp -r "$root/build/$arch/out/Tolvane" "$root/build/$arch/out/Vistrel" "$root/build/$arch/out/Sorvel" "$work/"
remote="$root/build/$arch/tools/desktop-remote.exe"
vistrel_remote="$root/build/$arch/miniature/tests/vistrel-remote.exe"
compositor=""
stop_all() {
    [ -z "$compositor" ] || kill "$compositor" 2>/dev/null || true
    compositor=""
    wine_env_stop
}
trap stop_all EXIT
trap "exit 130" INT TERM

# Programs and helpers started in the one virtual desktop of a session.
desk() { "$WINE" explorer /desktop=Shots,1280x1024 "$@" </dev/null; }
# The rectangle "x y width height" of a window (class and title as desktop-remote takes them).
wait_window() { desk "$remote" wait "$1" "$2" "${3:-60}" | tr -d '\r'; }
pointer() { xdotool mousemove "$1" "$2"; }
# shot <name> <width>x<height>+<x>+<y> [scale%]: a part of the screen as a small PNG.
shot() {
    import -display "$DISPLAY" -window root -crop "$2" +repage ${3:+-resize "$3"} -strip \
        -define png:compression-level=9 "$out/$1.png"
    echo "  $1.png"
}
# A rectangle around a window's, clipped to the screen.
around() {
    local x=$1 y=$2 w=$3 h=$4 m=$5
    local left=$((x - m < 0 ? 0 : x - m)) top=$((y - m < 0 ? 0 : y - m))
    local right=$((x + w + m > 1280 ? 1280 : x + w + m)) bottom=$((y + h + m > 1024 ? 1024 : y + h + m))
    echo "$((right - left))x$((bottom - top))+$left+$top"
}
session() {
    stop_all
    wine_env_start "$work/$(suite_prefix_name "$arch")" "" "$arch"
    echo "$1 on $DISPLAY"
    # Without a window manager Wine draws the window frames itself, as Windows does.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 </dev/null
    # A desktop without Wine's own taskbar, which would cover the dock.
    "$WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops\Shots' /v EnableShell /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1 </dev/null
    if [ "${2:-}" != plain ]; then
        # The desktop's own process lives as long as the desktop: start it here, away from
        # the pipes that read the helpers' answers.
        "$WINE" explorer /desktop=Shots,1280x1024 >/dev/null 2>&1 </dev/null &
        sleep 3
    fi
}

# --- Tolvane ---
session Tolvane
(cd "$work/Tolvane" && desk "$work/Tolvane/Tolvane.exe" >/dev/null 2>&1 &)
read -r dx dy dw dh < <(wait_window ZTDockClass Tolvane)
sleep 4
cx=$((dx + dw / 2))
row=$((1024 - 18))
pointer 640 400
sleep 1
shot dock-rest "400x70+$((cx - 200))+954"
# The sample list: Notepad, Registry Editor, Wine Configuration, Command Prompt, a
# separator, Home; at rest 32 pixels each, centred on the dock.
pointer $((cx - 40)) $row
sleep 2
shot dock-magnified "480x150+$((cx - 240))+874"
# A right click on the separator opens the dock's menu.
separator=$((cx + 47))
pointer "$separator" $row
sleep 1
xdotool click 3
sleep 2
shot dock-menu "470x420+$((separator - 265))+604"
xdotool key Escape
sleep 1
pointer 640 400
# The menu's settings command (its id 0x8006), as a click on it would send it.
desk "$remote" command ZTDockClass Tolvane 32774
read -r sx sy sw sh < <(wait_window '#32770' Tolvane)
sleep 2
shot dock-settings-appearance "$(around "$sx" "$sy" "$sw" "$sh" 0)"
# Ctrl+Tab twice: Position, then Behavior.
xdotool key ctrl+Tab
sleep 1
xdotool key ctrl+Tab
sleep 2
shot dock-settings-behavior "$(around "$sx" "$sy" "$sw" "$sh" 0)"
desk "$remote" close '#32770' Tolvane
sleep 1
desk notepad >/dev/null 2>&1 &
wait_window Notepad - >/dev/null
sleep 1
desk "$remote" minimize Notepad -
sleep 4
shot dock-minimized "400x70+$((cx - 200))+954"

# --- Vistrel ---
session Vistrel
appdata="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming"
mkdir -p "$appdata"
printf 'nqhotkey=65:6\nnqdesktophotkey=68:6\nnqhotzone=upperleft\n' >"$appdata/vistrel.cfg"
desk "$work/Vistrel/Vistrel.exe" >/dev/null 2>&1 &
desk notepad >/dev/null 2>&1 &
desk regedit >/dev/null 2>&1 &
desk winecfg >/dev/null 2>&1 &
wait_window Notepad - >/dev/null
wait_window - "Registry Editor" >/dev/null
wait_window - "Wine configuration" >/dev/null
# The three windows fill the screen side by side, 2 pixels apart: nothing covers any of them
# (Wine shows covered parts black in the pictures), yet the view has to shrink them, so the
# miniature under the pointer is enlarged.
read -r wx wy ww wh < <(wait_window - "Wine configuration")
desk "$remote" move Notepad - 0 0 640 1024
desk "$remote" move - "Registry Editor" 642 0 638 $((1024 - wh - 2))
desk "$remote" move - "Wine configuration" 642 $((1024 - wh)) "$ww" "$wh"
sleep 3
desk "$vistrel_remote" hotkey 65:6 >/dev/null 2>&1
sleep 4
# The pointer onto Notepad's miniature: it is enlarged, framed and titled.
pointer 300 480
sleep 1
pointer 320 500
sleep 2
shot vistrel-view "1280x1000+0+0" 50%
xdotool key Escape
sleep 3
desk "$vistrel_remote" tray >/dev/null 2>&1
read -r vx vy vw vh < <(wait_window '#32770' "Vistrel Properties")
sleep 2
shot vistrel-settings "$(around "$vx" "$vy" "$vw" "$vh" 0)"

# --- Sorvel: no virtual desktop, a compositor blends the shadows ---
session Sorvel plain
xcompmgr -d "$DISPLAY" >/dev/null 2>&1 &
compositor=$!
printf '[GENERAL]\r\nLANGUAGE_FILE=English.lang\r\n' >"$work/Sorvel/Sorvel.ini"
(cd "$work/Sorvel" && "$WINE" "$work/Sorvel/Sorvel.exe" </dev/null >/dev/null 2>&1 &)
sleep 3
"$WINE" notepad </dev/null >/dev/null 2>&1 &
"$WINE" "$remote" wait Notepad - 60 >/dev/null
"$WINE" "$remote" move Notepad - 340 240 600 420
# Long enough for the shadows' fade-in on a busy machine.
sleep 8
shot sorvel-shadows "$(around 340 240 600 420 60)"
"$WINE" "$remote" command SorvelClass - 40001
read -r ox oy ow oh < <("$WINE" "$remote" wait '#32770' - 60 | tr -d '\r')
sleep 2
shot sorvel-settings "$(around "$ox" "$oy" "$ow" "$oh" 0)"

echo "Pictures in $out"

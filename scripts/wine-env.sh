# Sourced by the test and run scripts: a project-owned Wine prefix, a virtual X display
# and a persistent wineserver. wine_env_start sets them up; wine_env_stop ends exactly
# what wine_env_start started.
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver)

_suite_xvfb_pid=""

# wine_env_start <prefix dir> [use-current-display]
wine_env_start() {
    local prefix=$1 keep_display=${2:-}
    export WINEPREFIX=$prefix WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    mkdir -p "$WINEPREFIX"
    if [ -z "$keep_display" ] || [ -z "${DISPLAY:-}" ]; then
        # Xvfb picks a free display number itself, so parallel runs never collide.
        local numberFile
        numberFile=$(mktemp)
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
        _suite_xvfb_pid=$!
        for _ in $(seq 100); do [ -s "$numberFile" ] && break; sleep 0.1; done
        export DISPLAY=:$(tr -d '[:space:]' <"$numberFile")
        rm -f "$numberFile"
    fi
    "$WINESERVER" -p >/dev/null 2>&1 </dev/null
    "$WINE64" wineboot >/dev/null 2>&1 </dev/null
    # The first window of a session starts Wine's desktop process, which keeps the output
    # pipes of whichever program started it open until the session ends: a test runner
    # would then wait for that test until its time-out. Start it here, away from them.
    "$WINE64" rundll32.exe user32.dll,GetDesktopWindow >/dev/null 2>&1 </dev/null || true
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    if [ ! -e "$fonts/tahoma.ttf" ]; then
        mkdir -p "$fonts"
        cp /usr/share/wine/fonts/tahoma*.ttf "$fonts/" 2>/dev/null || true
        cp /usr/share/fonts/truetype/liberation/*.ttf "$fonts/" 2>/dev/null || true
        # Map the usual face names onto the metric-compatible Liberation fonts.
        "$WINE64" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
            /v Arial /d "Liberation Sans" /f >/dev/null 2>&1 </dev/null || true
        "$WINE64" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
            /v "Times New Roman" /d "Liberation Serif" /f >/dev/null 2>&1 </dev/null || true
        "$WINE64" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
            /v "Courier New" /d "Liberation Mono" /f >/dev/null 2>&1 </dev/null || true
    fi
}

wine_env_stop() {
    "$WINESERVER" -k >/dev/null 2>&1 || true
    if [ -n "$_suite_xvfb_pid" ]; then
        kill "$_suite_xvfb_pid" >/dev/null 2>&1 || true
        wait "$_suite_xvfb_pid" 2>/dev/null || true
        _suite_xvfb_pid=""
    fi
}

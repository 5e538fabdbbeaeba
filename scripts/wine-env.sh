# Sourced by the test and run scripts: a project-owned Wine prefix, a virtual X display
# and a persistent wineserver. wine_env_start sets them up; wine_env_stop ends exactly
# what wine_env_start started.
# Each build runs on the Windows it is made for:
#   x86_64  a 64-bit Windows prefix (WINEARCH=win64), programs started with wine64;
#   i686    a 32-bit Windows prefix (WINEARCH=win32), made and run by Wine's 32-bit loader
#           (what /usr/bin/wine starts once wine32 is installed): every program in it, the
#           system's own (Notepad, cmd, regedit) included, is 32-bit, as on the product's
#           target, so the 32-bit hook libraries reach them. wine64 refuses such a prefix.
# $WINE is the loader of the prefix wine_env_start last started.
WINE64=/usr/lib/wine/wine64
WINE32=/usr/lib/wine/wine
WINE=$WINE64
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver)
_suite_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

_suite_xvfb_pid=""

# suite_prefix_name <arch>: the folder name of a build's Wine prefix (beside its other files).
suite_prefix_name() {
    if [ "$1" = i686 ]; then echo wineprefix32; else echo wineprefix; fi
}

# suite_check_i686: can this machine run the 32-bit build? Sets SUITE_I686_RUNS to yes or
# no and SUITE_I686_REASON to why not. Wine's 32-bit loader is a 32-bit Linux program;
# some kernels (or the hypervisor under them) refuse 32-bit code outright, and an emulator
# registered for it (qemu-user) is far too slow for the tests. A tiny 32-bit program
# (build/i686-probe/probe) answers; its folder is the build's, since /tmp may be mounted
# noexec, and the reason given is what starting it really reported.
suite_check_i686() {
    SUITE_I686_RUNS=no
    SUITE_I686_REASON=""
    if [ ! -x "$WINE32" ]; then
        SUITE_I686_REASON="wine32:i386 is not installed (scripts/setup.sh i686 installs it as root)"
    else
        # A 96-byte 32-bit Linux program that exits with 7.
        local folder="$_suite_root/build/i686-probe" probe rc=0 said=""
        probe="$folder/probe"
        mkdir -p "$folder"
        printf '\177ELF\001\001\001\000\000\000\000\000\000\000\000\000\002\000\003\000\001\000\000\000\124\200\004\010\064\000\000\000\000\000\000\000\000\000\000\000\064\000\040\000\001\000\000\000\000\000\000\000\001\000\000\000\000\000\000\000\000\200\004\010\000\200\004\010\140\000\000\000\140\000\000\000\005\000\000\000\000\020\000\000\270\001\000\000\000\273\007\000\000\000\315\200' >"$probe"
        chmod +x "$probe"
        # The shell that fails to start it names the system's error (strerror of execve).
        said=$("$probe" 2>&1 >/dev/null) || rc=$?
        local emulator=""
        if [ -d /proc/sys/fs/binfmt_misc ]; then
            emulator=$( (grep -ls '^magic 7f454c4601010100000000000000000002000300' /proc/sys/fs/binfmt_misc/* \
                         | head -1 | xargs -r sed -n 's/^interpreter //p') 2>/dev/null || true)
        fi
        said=$(printf '%s' "$said" | tail -1 | sed 's/.*: //')
        if [ $rc -eq 7 ]; then
            if [ -n "$emulator" ] && [ "${SUITE_I686_EMULATED:-}" != 1 ]; then
                SUITE_I686_REASON="this machine runs 32-bit x86 code only through the emulator $emulator, far too slow for the tests (SUITE_I686_EMULATED=1 runs them anyway)"
            else
                SUITE_I686_RUNS=yes
            fi
        elif [ $rc -eq 126 ] && [ "$said" = "Exec format error" ]; then
            SUITE_I686_REASON="this machine cannot run 32-bit x86 code (the kernel refuses 32-bit programs: Exec format error)"
        elif [ $rc -eq 126 ] && findmnt -n -o OPTIONS --target "$folder" 2>/dev/null | tr ',' '\n' | grep -qx noexec; then
            SUITE_I686_REASON="programs cannot be started from $folder: its file system is mounted noexec ($said)"
        elif [ $rc -eq 126 ]; then
            SUITE_I686_REASON="the 32-bit probe $probe could not be started: ${said:-exit code 126}"
        else
            SUITE_I686_REASON="the 32-bit probe $probe ended with exit code $rc, not 7${said:+ ($said)}"
        fi
    fi
    export SUITE_I686_RUNS SUITE_I686_REASON
}

# suite_run_arch_or_exit <arch>: for the run commands; ends the script with the reason
# when this machine cannot run that build.
suite_run_arch_or_exit() {
    [ "$1" = i686 ] || return 0
    suite_check_i686
    if [ "$SUITE_I686_RUNS" != yes ]; then
        echo "The i686 build cannot run here: $SUITE_I686_REASON." >&2
        echo "Run the 64-bit build instead with --x86_64." >&2
        exit 1
    fi
}

# wine_env_start <prefix dir> [use-current-display] [i686|x86_64 (default)]
# Starts (and makes, the first time) the prefix of that build's kind of Windows; sets WINE.
wine_env_start() {
    local prefix=$1 keep_display=${2:-} arch=${3:-x86_64}
    export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    if [ "$arch" = i686 ]; then
        WINE=$WINE32
        export WINEARCH=win32
    else
        WINE=$WINE64
        export WINEARCH=win64
    fi
    export WINE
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
    "$WINE" wineboot >/dev/null 2>&1 </dev/null
    if [ "$arch" != i686 ]; then
        # A 64-bit prefix made while wine32 was missing (or could not run) has no 32-bit
        # system folder: bring it up to date once 32-bit programs can run.
        [ -n "${SUITE_I686_RUNS:-}" ] || suite_check_i686
        if [ "$SUITE_I686_RUNS" = yes ] && [ ! -e "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
            "$WINE" wineboot -u >/dev/null 2>&1 </dev/null || true
        fi
    fi
    # The first window of a session starts Wine's desktop process, which keeps the output
    # pipes of whichever program started it open until the session ends: a test runner
    # would then wait for that test until its time-out. Start it here, away from them.
    # Wine closes the desktop a second after its last program ends, and the next window
    # starts it again, from that program: a program that waits on a pipe nobody writes to
    # keeps it open until the server ends (wine_env_stop).
    local keeper="$WINEPREFIX/desktop-keeper.fifo"
    [ -p "$keeper" ] || mkfifo "$keeper"
    "$WINE" find.exe keep <>"$keeper" >/dev/null 2>&1 &
    "$WINE" rundll32.exe user32.dll,GetDesktopWindow >/dev/null 2>&1 </dev/null || true
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    if [ ! -e "$fonts/tahoma.ttf" ]; then
        mkdir -p "$fonts"
        cp /usr/share/wine/fonts/tahoma*.ttf "$fonts/" 2>/dev/null || true
        cp /usr/share/fonts/truetype/liberation/*.ttf "$fonts/" 2>/dev/null || true
        # Map the usual face names onto the metric-compatible Liberation fonts.
        "$WINE" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
            /v Arial /d "Liberation Sans" /f >/dev/null 2>&1 </dev/null || true
        "$WINE" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
            /v "Times New Roman" /d "Liberation Serif" /f >/dev/null 2>&1 </dev/null || true
        "$WINE" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
            /v "Courier New" /d "Liberation Mono" /f >/dev/null 2>&1 </dev/null || true
    fi
    # Window captions draw their buttons with Marlett: without it a close box shows as "r".
    [ -e "$fonts/marlett.ttf" ] || cp /usr/share/wine/fonts/marlett.ttf "$fonts/" 2>/dev/null || true
}

# suite_test_crash_reports: a test program that crashes ends at once, with Wine's report of
# where (registers, backtrace, modules) in its output. Wine's crash handler otherwise opens a
# dialog and waits for someone to close it, so that on a display nobody looks at the test
# hangs until its time-out and its log says nothing of the crash. Test prefixes only: a user
# of the run prefixes is told of a crash by that dialog.
suite_test_crash_reports() {
    # Already set where the prefix's saved registry holds it (the server saves it lazily).
    grep -qs '^"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg" && return 0
    "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1 </dev/null || true
}

wine_env_stop() {
    "$WINESERVER" -k >/dev/null 2>&1 || true
    if [ -n "$_suite_xvfb_pid" ]; then
        kill "$_suite_xvfb_pid" >/dev/null 2>&1 || true
        wait "$_suite_xvfb_pid" 2>/dev/null || true
        _suite_xvfb_pid=""
    fi
}

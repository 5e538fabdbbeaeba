#!/usr/bin/env bash
# What the real dock program costs in CPU: it runs Tolvane.exe of each given build (i686, the
# delivered one, and/or x86_64) with its shipped items in a Wine virtual desktop, leaves it
# alone for 10 s, then moves the pointer back and forth along its row for 10 s, and prints
# the CPU time the dock process spent in each period (and what Wine's server and desktop
# spent beside it). Runs inside the Wine environment of scripts/bench.sh, or starts its own.
# With DOCK_SHOTS=folder it also saves a screenshot at rest and one during the sweep there.
# Usage: scripts/dock-cpu-bench.sh [i686|x86_64|program folder ...]   (default: both builds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
archs=("$@")
[ ${#archs[@]} -gt 0 ] || archs=(i686 x86_64)
probe="$root/build/x86_64/bench-tools/dock_probe.exe"
seconds=10

. "$root/scripts/wine-env.sh"
. "$root/scripts/cpu-sweep.sh"
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
    wine_env_start "$root/build/x86_64/bench-prefix"
    trap wine_env_stop EXIT
fi
[ -x "$probe" ] || { echo "dock_cpu: $probe is missing (build x86_64 with the tests)"; exit 1; }
command -v xdotool >/dev/null || { echo "dock_cpu: xdotool is missing"; exit 1; }

# Processes of this prefix whose program (first word of the command line) matches the pattern.
pids_of() {
    local pattern=$1 file pid
    for file in $(grep -lais -- "${pattern%$}" /proc/[0-9]*/cmdline); do
        pid=${file#/proc/}
        pid=${pid%/cmdline}
        { tr '\0' '\n' </proc/$pid/cmdline | head -1 | grep -qi -- "$pattern" &&
            tr '\0' '\n' </proc/$pid/environ | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "$pid"; } 2>/dev/null || true
    done
}

run_one() {
    local arch=$1 source
    if [ -d "$arch" ]; then
        source=$(cd "$arch" && pwd)
        arch=$(basename "$source")
    else
        source="$root/build/$arch/out/Tolvane"
        if [ "$arch" = i686 ]; then
            suite_check_i686
            if [ "$SUITE_I686_RUNS" != yes ]; then
                echo "dock_cpu i686: not run: $SUITE_I686_REASON"
                return
            fi
        fi
    fi
    [ -x "$source/Tolvane.exe" ] || { echo "dock_cpu $arch: $source/Tolvane.exe is missing"; return; }
    # A private copy: the dock saves its settings and items on exit.
    local folder
    folder=$(mktemp -d "/tmp/dock-cpu-$arch.XXXXXX")
    cp -r "$source/." "$folder/"
    local desktop="DockCpu$arch"
    # Wine's desktop process keeps the output of whatever it starts open: nothing here reads it.
    (cd "$folder" && "$WINE64" explorer /desktop=$desktop,1280x1024 "$folder/Tolvane.exe" >/dev/null 2>&1 </dev/null &)
    ("$WINE64" explorer /desktop=$desktop,1280x1024 "$probe" wait "$folder/rect.txt" >/dev/null 2>&1 </dev/null &)
    local i
    for ((i = 0; i < 400; i++)); do
        [ -s "$folder/rect.txt" ] && break
        sleep 0.1
    done
    if [ ! -s "$folder/rect.txt" ]; then
        echo "dock_cpu $arch: the dock window did not appear (can this machine run $arch programs?)"
        rm -rf "$folder"
        return
    fi
    read -r left top right bottom < <(tr -d '\r' <"$folder/rect.txt")
    sleep 3 # the slide-in and the first running scan
    local dock server desktops
    dock=$(pids_of 'Tolvane.exe$' | tr '\n' ' ')
    dock=${dock%% *}
    server=$(pids_of 'wineserver' | tr '\n' ' ')
    desktops=$(pids_of 'explorer' | tr '\n' ' ')
    if [ -z "$dock" ]; then
        echo "dock_cpu $arch: no dock process found"
        rm -rf "$folder"
        return
    fi

    local y=$((bottom - 20))
    # Idle: the pointer rests far from the dock.
    xdotool mousemove 640 100
    sleep 1
    local d0 s0 t0 d1 s1 t1 d2 s2 t2
    d0=$(cpu_ms $dock) s0=$(cpu_ms $server $desktops) t0=$(thread_ms $dock)
    sleep $seconds
    d1=$(cpu_ms $dock) s1=$(cpu_ms $server $desktops) t1=$(thread_ms $dock)
    if [ -n "${DOCK_SHOTS:-}" ]; then
        mkdir -p "$DOCK_SHOTS"
        import -window root -crop "$((right - left + 40))x$((bottom - top + 20))+$((left - 20))+$((top - 20))" \
            "$DOCK_SHOTS/dock-$arch-rest.png" 2>/dev/null || true
        xdotool mousemove $(((left + right) / 2)) $y
        sleep 1
        import -window root -crop "$((right - left + 40))x$((bottom - top + 20))+$((left - 20))+$((top - 20))" \
            "$DOCK_SHOTS/dock-$arch-magnified.png" 2>/dev/null || true
        xdotool mousemove 640 100
        sleep 1
        d1=$(cpu_ms $dock) s1=$(cpu_ms $server $desktops) t1=$(thread_ms $dock)
    fi

    # Sweep: along the row, back and forth across the middle half of the dock window (where
    # its items lie), for the same time.
    local from=$((left + (right - left) / 4)) to=$((right - (right - left) / 4))
    sweep_row $from $to $y $seconds
    d2=$(cpu_ms $dock) s2=$(cpu_ms $server $desktops) t2=$(thread_ms $dock)
    xdotool mousemove 640 100

    ("$WINE64" explorer /desktop=$desktop,1280x1024 "$probe" exit >/dev/null 2>&1 </dev/null &)
    for ((i = 0; i < 100; i++)); do
        [ -d "/proc/$dock" ] || break
        sleep 0.1
    done
    rm -rf "$folder"

    local idle=$((d1 - d0)) sweep=$((d2 - d1))
    printf 'dock_cpu %-6s dock window %s..%s x %s..%s; pointer swept x %d..%d at y %d\n' \
        "$arch" "$left" "$right" "$top" "$bottom" "$from" "$to" "$y"
    printf 'dock_cpu %-6s %2d s idle:  dock %5d ms (threads %s ms), wineserver + desktop %5d ms\n' \
        "$arch" $seconds $idle "$(awk -v a="$t1" -v b="$t0" 'BEGIN {printf "%.1f", a - b}')" $((s1 - s0))
    printf 'dock_cpu %-6s %2d s sweep: dock %5d ms (threads %s ms), wineserver + desktop %5d ms\n' \
        "$arch" $seconds $sweep "$(awk -v a="$t2" -v b="$t1" 'BEGIN {printf "%.1f", a - b}')" $((s2 - s1))
    if [ $sweep -gt 0 ]; then
        printf 'dock_cpu %-6s idle / sweep = %s %%\n' "$arch" "$(awk -v a=$idle -v b=$sweep 'BEGIN {printf "%.2f", 100 * a / b}')"
    fi
}

for arch in "${archs[@]}"; do
    run_one "$arch"
done

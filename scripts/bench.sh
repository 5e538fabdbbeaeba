#!/usr/bin/env bash
# Builds the 64-bit suite and runs its benchmarks under Wine on a virtual display; each
# prints its own table of figures. Arguments pick benchmarks by name (default: all), among
# them dock_cpu, the real dock program's CPU at rest and during a sweep of its row, beside a
# native reference dock's during the same sweep.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" x86_64

. "$root/scripts/wine-env.sh"
wine_env_start "$root/build/x86_64/bench-prefix"
trap wine_env_stop EXIT
trap "exit 130" INT TERM
cd "$root/build/x86_64/benchmarks"
for program in *.exe; do
    name=${program%.exe}
    if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$name"; then
        continue
    fi
    echo "== $name"
    case "$name" in
    # Driven with the display's own mouse and keys over other programs' windows: inside a
    # virtual desktop, where those windows have captions and the keys reach the window in front.
    shadow_notepad_benchmark | shadow_drag_benchmark | vistrel_use_benchmark)
        "$WINE64" explorer /desktop="$name",1280x1024 "./$program" || echo "$name failed with $?" ;;
    *)
        "$WINE64" "./$program" || echo "$name failed with $?" ;;
    esac
done
# The real dock program's CPU at rest and while the pointer sweeps its row, beside a native
# reference dock's (a yardstick that scripts/reference-dock-cpu-bench.sh installs, never the
# tests' set-up) during the same sweep over a row of the same length, and the ratio of the two.
if [ $# -eq 0 ] || printf '%s\n' "$@" | grep -qx dock_cpu; then
    echo "== dock_cpu"
    dock_log=$(mktemp)
    "$root/scripts/dock-cpu-bench.sh" 2>&1 | tee "$dock_log" || echo "dock_cpu failed with $?"
    # The same sweep length as the dock's.
    length=$(sed -n 's/.*pointer swept x \([0-9]*\)\.\.\([0-9]*\) .*/\1 \2/p' "$dock_log" | head -1 | awk '{print $2 - $1}')
    reference_log=$(mktemp)
    "$root/scripts/reference-dock-cpu-bench.sh" ${length:-} 2>&1 | tee "$reference_log" ||
        echo "reference_dock_cpu failed with $?"
    native=$(sed -n 's/^reference_dock_cpu.*sweep: dock *\([0-9]*\) ms.*/\1/p' "$reference_log")
    sed -n 's/^dock_cpu \([a-z0-9_]*\) *10 s sweep: dock *\([0-9]*\) ms.*/\1 \2/p' "$dock_log" |
        while read -r arch dock; do
            if [ -n "$native" ] && [ "$native" -gt 0 ]; then
                printf 'dock_cpu %-6s sweep beside the reference dock: %d ms against %d ms, %s times\n' \
                    "$arch" "$dock" "$native" "$(awk -v a="$dock" -v b="$native" 'BEGIN {printf "%.1f", a / b}')"
            fi
        done
    rm -f "$reference_log"
    rm -f "$dock_log"
fi

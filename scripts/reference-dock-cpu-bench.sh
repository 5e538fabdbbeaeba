#!/usr/bin/env bash
# A native dock's CPU as a yardstick for scripts/dock-cpu-bench.sh: a reference dock (the
# Debian package named below) with a compositor on a display of its own, set up like the
# shipped dock (six items, 32-pixel icons magnified to 200 %), left alone for 10 s, then the
# pointer sweeping its row for 10 s with the same moves. Prints the CPU time the reference
# dock spent in each period.
# Usage: scripts/reference-dock-cpu-bench.sh [sweep length in pixels]   (default 256, centred on the dock)
# Run as root it installs the reference dock first when it is missing (the tests' set-up never
# does); otherwise it says that it is missing and measures nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
length=${1:-256}
seconds=10
. "$root/scripts/cpu-sweep.sh"

# The reference dock's package, program and settings names: the one place they stand.
reference=plank
if ! command -v $reference >/dev/null && [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $reference >/dev/null ||
        { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $reference >/dev/null; } ||
        true
fi
command -v $reference >/dev/null ||
    { echo "reference_dock_cpu: the reference dock is not installed (as root this script installs it)"; exit 0; }

for tool in xcompmgr xdotool dbus-run-session Xvfb; do
    command -v $tool >/dev/null || { echo "reference_dock_cpu: $tool is missing"; exit 1; }
done

work=$(mktemp -d /tmp/reference-dock-cpu.XXXXXX)
pids=()
stop() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" >/dev/null 2>&1 || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap stop EXIT
trap "exit 130" INT TERM

# A home of its own: the reference dock's settings (through GLib's key file) and its six launchers.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export GSETTINGS_BACKEND=keyfile NO_AT_BRIDGE=1
mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings" "$XDG_CONFIG_HOME/$reference/dock1/launchers" "$XDG_DATA_HOME/applications"
cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<KEYS
[net/launchpad/$reference/docks/dock1]
icon-size=32
zoom-enabled=true
zoom-percent=200
hide-mode=0
KEYS
items=""
for i in 1 2 3 4 5 6; do
    cat >"$XDG_DATA_HOME/applications/item$i.desktop" <<ITEM
[Desktop Entry]
Type=Application
Name=Item $i
Exec=true
Icon=$reference
ITEM
    printf '[${reference^}DockItemPreferences]\nLauncher=file://%s\n' "$XDG_DATA_HOME/applications/item$i.desktop" \
        >"$XDG_CONFIG_HOME/$reference/dock1/launchers/item$i.dockitem"
    items="$items'item$i.dockitem', "
done
printf "dock-items=[%s]\n" "${items%, }" >>"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"

# The same screen as the Wine desktop of the dock's run.
numberFile=$work/display
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$numberFile" ] && break; sleep 0.1; done
[ -s "$numberFile" ] || { echo "reference_dock_cpu: Xvfb did not start"; exit 1; }
export DISPLAY=:$(tr -d '[:space:]' <"$numberFile")
xcompmgr >/dev/null 2>&1 &
pids+=($!)
dbus-run-session -- $reference >"$work/dock.log" 2>&1 &
pids+=($!)

# The dock's window: the one of the reference dock's windows that spans the screen's bottom.
dock_window=""
for _ in $(seq 200); do
    for w in $(xdotool search --class $reference 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        if [ "$WIDTH" -gt 100 ] && [ $((Y + HEIGHT)) -ge 1000 ]; then
            dock_window=$w
            break 2
        fi
    done
    sleep 0.1
done
[ -n "$dock_window" ] || { echo "reference_dock_cpu: the reference dock's window did not appear"; tail -5 "$work/dock.log"; exit 1; }
dock=""
for pid in $(pgrep -x $reference); do
    tr '\0' '\n' </proc/$pid/environ 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" && dock=$pid
done
[ -n "$dock" ] || { echo "reference_dock_cpu: no process of the reference dock found"; exit 1; }
sleep 3 # the items load and the dock settles

# Over the middle of the icons (the reference dock draws 32-pixel icons above a thin panel).
centre=$((X + WIDTH / 2))
from=$((centre - length / 2)) to=$((centre + length / 2)) y=$((Y + HEIGHT - 28))
xdotool mousemove 640 100
sleep 1
p0=$(cpu_ms $dock) c0=$(cpu_ms ${pids[1]})
sleep $seconds
p1=$(cpu_ms $dock) c1=$(cpu_ms ${pids[1]})
if [ -n "${DOCK_SHOTS:-}" ]; then
    mkdir -p "$DOCK_SHOTS"
    xdotool mousemove $centre $y
    sleep 1
    import -window root -crop "1280x200+0+824" "$DOCK_SHOTS/reference-dock-magnified.png" 2>/dev/null || true
    xdotool mousemove 640 100
    sleep 1
    p1=$(cpu_ms $dock) c1=$(cpu_ms ${pids[1]})
fi
sweep_row $from $to $y $seconds
p2=$(cpu_ms $dock) c2=$(cpu_ms ${pids[1]})
xdotool mousemove 640 100

printf 'reference_dock_cpu dock window %s..%s x %s..%s; pointer swept x %d..%d at y %d\n' \
    "$X" "$((X + WIDTH))" "$Y" "$((Y + HEIGHT))" $from $to $y
printf 'reference_dock_cpu %2d s idle:  dock %5d ms, compositor %5d ms\n' $seconds $((p1 - p0)) $((c1 - c0))
printf 'reference_dock_cpu %2d s sweep: dock %5d ms, compositor %5d ms\n' $seconds $((p2 - p1)) $((c2 - c1))

#!/usr/bin/env bash
# Builds the 64-bit suite and runs its benchmarks under Wine on a virtual display; each
# prints its own table of figures. Arguments pick benchmarks by name (default: all), among
# them dock_cpu, the real dock program's CPU at rest and during a sweep of its row.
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
    "$WINE64" "./$program" || echo "$name failed with $?"
done
# The real dock program's CPU at rest and while the pointer sweeps its row.
if [ $# -eq 0 ] || printf '%s\n' "$@" | grep -qx dock_cpu; then
    echo "== dock_cpu"
    "$root/scripts/dock-cpu-bench.sh" x86_64 || echo "dock_cpu failed with $?"
fi

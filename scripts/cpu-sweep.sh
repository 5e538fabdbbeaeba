# Sourced by the CPU benchmarks (scripts/dock-cpu-bench.sh, scripts/reference-dock-cpu-bench.sh): the
# CPU time of processes and the pointer sweep along a dock's row, the same for every dock
# measured, so that their figures compare.

# CPU time in ms (user + system, threads that ended included) of the given processes.
cpu_ms() {
    local total=0 pid ticks
    local hz
    hz=$(getconf CLK_TCK)
    for pid in "$@"; do
        ticks=$(sed 's/.*) //' /proc/$pid/stat 2>/dev/null | awk '{print $12 + $13}') || ticks=0
        total=$((total + ${ticks:-0}))
    done
    echo $((total * 1000 / hz))
}

# Precise CPU time in ms of the live threads of one process (scheduler statistics).
thread_ms() {
    cat /proc/$1/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.1f", s / 1e6}'
}

# sweep_row <from x> <to x> <y> <seconds>: moves the pointer along the row, 4 pixels every
# 10 ms, back and forth between the two x, for about the given time.
sweep_row() {
    local from=$1 to=$2 y=$3 seconds=$4
    local moves=() x=$from step=4 steps=$((seconds * 100)) i
    for ((i = 0; i < steps; i++)); do
        moves+=(mousemove "$x" "$y" sleep 0.01)
        x=$((x + step))
        if [ $x -ge $to ] || [ $x -le $from ]; then step=$((-step)); fi
    done
    xdotool mousemove "$from" "$y"
    xdotool "${moves[@]}"
}

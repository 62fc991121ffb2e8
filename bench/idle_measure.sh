# The measures of a process that the idle benchmarks read from /proc (source this file).

# The processor time the process's threads have used so far, in seconds: the scheduler's count
# in nanoseconds (/proc/<pid>/task/*/schedstat) where the kernel keeps it, else utime + stime in
# clock ticks, which over a window of 20 s are steps of 0.05% of a core: too coarse to tell 0.1%
# from 0.3%. (The scheduler's counts are the threads' own: a thread that ends during a window
# takes its share with it; the program's threads live as long as it does.)
cpu_seconds() {
    local pid=$1 total=0 run rest task
    if [ -r "/proc/$pid/schedstat" ]; then
        for task in /proc/"$pid"/task/*/schedstat; do
            read -r run rest <"$task" 2>/dev/null && total=$((total + run))
        done
        [ -d "/proc/$pid" ] || return 1
        awk -v ns="$total" 'BEGIN { printf "%.6f\n", ns / 1e9 }'
        return 0
    fi
    # The command name (field 2) is in parentheses and may hold spaces: count from after it.
    local stat
    stat=$(cat "/proc/$pid/stat") || return 1
    stat=${stat##*) }
    set -- $stat
    # After the name, field 3 (state) is $1: utime is field 14, stime field 15.
    awk -v ticks=$((${12} + ${13})) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.6f\n", ticks / hz }'
}

# The wakes of all the process's threads so far: their voluntary context switches.
wakes() {
    local n=0 t w
    for t in /proc/"$1"/task/*/status; do
        w=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t" 2>/dev/null) && n=$((n + ${w:-0}))
    done
    echo "$n"
}

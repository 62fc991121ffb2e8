# The measures of a process that the idle benchmarks read from /proc (source this file).

# utime + stime of the process in clock ticks.
cpu_ticks() {
    # The command name (field 2) is in parentheses and may hold spaces: count from after it.
    local stat
    stat=$(cat "/proc/$1/stat") || return 1
    stat=${stat##*) }
    set -- $stat
    # After the name, field 3 (state) is $1: utime is field 14, stime field 15.
    echo $((${12} + ${13}))
}

# The wakes of all the process's threads so far: their voluntary context switches.
wakes() {
    local n=0 t w
    for t in /proc/"$1"/task/*/status; do
        w=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t" 2>/dev/null) && n=$((n + ${w:-0}))
    done
    echo "$n"
}

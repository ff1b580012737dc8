# The test command's own processes: every process it starts inherits a mark in its
# environment (KIVO_TEST_RUN, one for each run), by which those still running are found at its
# end, however they were started and whoever their parent is now (a server that forked itself
# away, Wine's, a browser's). Sourced by test.sh.

# mark_own_processes : marks this shell, and so all it starts from now on.
mark_own_processes() {
    KIVO_TEST_RUN="$$-$(date +%s%N)"
    export KIVO_TEST_RUN
}

# find_own_processes : sets OWN_PIDS to the marked processes still running but this shell.
# Bash alone reads /proc, with no subshell or program that would be among them.
find_own_processes() {
    local dir entry
    OWN_PIDS=()
    for dir in /proc/[0-9]*; do
        [ "${dir#/proc/}" != "$$" ] || continue
        {
            while IFS= read -r -d '' entry || [ -n "$entry" ]; do
                if [ "$entry" = "KIVO_TEST_RUN=$KIVO_TEST_RUN" ]; then
                    OWN_PIDS+=("${dir#/proc/}")
                    break
                fi
            done <"$dir/environ"
        } 2>/dev/null || true  # a process that went, or another user's
    done
}

# wait_for_own_processes SECONDS : waits up to that long for the marked processes to end;
# OWN_PIDS holds those still running.
wait_for_own_processes() {
    local end=$((SECONDS + $1))
    find_own_processes
    while [ ${#OWN_PIDS[@]} -gt 0 ] && [ $SECONDS -lt $end ]; do
        sleep 0.1
        find_own_processes
    done
}

# end_own_processes : ends the marked processes still running: asked to (SIGTERM, on which
# wineserver saves its prefix), then killed after five seconds. For a test command that stops
# early (a failed build, Ctrl+C), and for what the tests left.
end_own_processes() {
    [ -n "${KIVO_TEST_RUN:-}" ] || return 0
    find_own_processes
    [ ${#OWN_PIDS[@]} -gt 0 ] || return 0
    kill "${OWN_PIDS[@]}" 2>/dev/null || true
    wait_for_own_processes 5
    [ ${#OWN_PIDS[@]} -eq 0 ] || kill -KILL "${OWN_PIDS[@]}" 2>/dev/null || true
}

# check_own_processes_ended : whether nothing that the test command started is still running
# once all is done. A process may take ten seconds to go (Wine's server stays three after its
# last program); those still there then are listed, and ended.
check_own_processes_ended() {
    wait_for_own_processes 10
    [ ${#OWN_PIDS[@]} -gt 0 ] || return 0
    local list
    list=$(IFS=,; echo "${OWN_PIDS[*]}")
    echo "The tests left these processes running (now ended):"
    ps -o pid=,ppid=,args= -p "$list" || true
    end_own_processes
    return 1
}

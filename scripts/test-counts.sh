# The test command's closing line: how many tests passed and failed over all its CTest runs
# (the Linux build's, the sanitized build's and the ten-minute run), from CTest's summaries.
# Sourced by test.sh.

# count_tests LOG... : prints "N passed, M failed" over the CTest outputs LOG...; one without
# CTest's summary (a run that stopped, or that found no tests) counts as one failed test.
count_tests() {
    local passed=0 failed=0 log line
    for log in "$@"; do
        line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$' "$log" \
            2>/dev/null | tail -n 1 || true)
        if [[ $line =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+)$ ]]; then
            failed=$((failed + BASH_REMATCH[1]))
            passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
        else
            echo "CTest gave no summary in $log." >&2
            failed=$((failed + 1))
        fi
    done
    echo "$passed passed, $failed failed"
}

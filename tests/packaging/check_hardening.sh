#!/usr/bin/env bash
# Checks that ELF files were built with the hardening Debian builds its packages with.
#   check_hardening.sh [--nothing-to-fortify] [--compiled-in DIR]... FILE...
# Each FILE must pass Debian's hardening-check: PIE (for a program), the stack protector,
# FORTIFY's checked calls, read-only relocations and immediate binding. Its control-flow check
# is left out, as it reads a mark that the linker drops when one object lacks it, and Debian
# 12's C start-up files do (no program of Debian 12 has it). --nothing-to-fortify: the file
# makes no C library call into an object whose size the compiler knows, so FORTIFY leaves
# nothing checked in it. With --compiled-in, every compilation unit of FILE from under one of
# the DIRs must also say, in its debug information, that it was compiled optimised (FORTIFY
# needs it) with -fstack-protector-strong, -fstack-clash-protection and (on x86) -fcf-protection:
# hardening-check finds stack clash protection only in functions with large frames, and the
# control-flow mark not at all.
set -euo pipefail

options=(--nocfprotection)
dirs=()
while [ $# -gt 0 ]; do
    case $1 in
        --nothing-to-fortify) options+=(--nofortify); shift ;;
        --compiled-in) dirs+=("$2"); shift 2 ;;
        *) break ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--nothing-to-fortify] [--compiled-in DIR]... FILE..." >&2; exit 2; }
command -v hardening-check >/dev/null || { echo "hardening-check is missing: install devscripts" >&2; exit 1; }

wanted=(-fstack-protector-strong -fstack-clash-protection)
case $(uname -m) in
    x86_64 | i?86) wanted+=(-fcf-protection) ;;
esac

status=0
for file in "$@"; do
    [ -f "$file" ] || { echo "$file is missing" >&2; status=1; continue; }
    if ! hardening-check "${options[@]}" "$file"; then
        status=1
    fi
    [ ${#dirs[@]} -gt 0 ] || continue
    # Each unit's producer line comes before its name.
    units=$(readelf --debug-dump=info "$file" 2>/dev/null | awk '
        /DW_AT_producer/ { sub(/.*\): /, ""); producer = $0 }
        /DW_AT_name/ && producer != "" { sub(/.*\): /, ""); print $0 "\t" producer; producer = "" }')
    checked=0
    while IFS=$'\t' read -r name producer; do
        ours=0
        for dir in "${dirs[@]}"; do
            case $name in "$dir"/*) ours=1 ;; esac
        done
        [ $ours -eq 1 ] || continue
        checked=$((checked + 1))
        missing=()
        for flag in "${wanted[@]}"; do
            [[ " $producer " == *" $flag"[=\ ]* ]] || missing+=("$flag")
        done
        [[ " $producer " =~ \ -O[1-3s]\  ]] || missing+=("-O1 or more")
        if [ ${#missing[@]} -gt 0 ]; then
            echo "$file: $name was compiled without ${missing[*]} ($producer)" >&2
            status=1
        fi
    done <<<"$units"
    if [ $checked -eq 0 ]; then
        echo "$file: no compilation unit from ${dirs[*]} in its debug information" >&2
        status=1
    else
        echo "$file: $checked compilation units compiled with ${wanted[*]}, optimised"
    fi
done
exit $status

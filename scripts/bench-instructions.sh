#!/usr/bin/env bash
# Instructions (callgrind) per household recalculation and per claiming search,
# the measure that does not move with the machine's load.
#   scripts/bench-instructions.sh [build dir with the bench programs, default build/release]
# Prints one line per measure: the instructions of one steady-state run (the
# last one callgrind recorded, so first-use loading is left out; a household is
# recalculated about twenty times first, as the lists keep their room after
# the first runs), and per iteration of the households' benchmark loops (the
# bare ledger pass; invalidate, recalculate and read the results).
# Under valgrind long double is computed at double precision, so a household's
# roundings and paths can differ from a native run's: the native count of the
# same runs is bench/zarq_count_projection_households (x86-64), the measure of
# the households' recalculations.
set -euo pipefail
build="${1:-build/release}"
bench="$build/bench"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The callgrind part of the highest number among the files given (by the
# number after the last dot: the work folder's own name may hold dots).
last_part() {
    for f in "$@"; do echo "${f##*.} $f"; done | sort -n | tail -1 | cut -d' ' -f2-
}

# $1 label, $2 program, $3 benchmark filter, $4 function that ends one run, $5.. functions to count
last_run() {
    local label="$1" program="$2" filter="$3" ends="$4"
    shift 4
    local toggles=()
    for f in "$@"; do toggles+=("--toggle-collect=$f"); done
    valgrind --tool=callgrind "${toggles[@]}" --dump-after="$ends" \
        --callgrind-out-file="$work/cg.out" "$program" --benchmark_filter="$filter" \
        --benchmark_min_time="${MIN_TIME:-0.01}" >/dev/null 2>&1
    local last
    last="$(last_part "$work"/cg.out.*)"
    printf '%-40s %12s\n' "$label" "$(awk '/^summary:/ {print $2}' "$last")"
    rm -f "$work"/cg.out*
}

# $1 label, $2 program, $3 benchmark filter: the instructions of one iteration
# of the benchmark's timed loop, from its last run (the loop is cut out by
# dumping at its start and at its end).
per_iteration() {
    local label="$1" program="$2" filter="$3"
    valgrind --tool=callgrind --dump-before='benchmark::State::StartKeepRunning*' \
        --dump-before='benchmark::State::FinishKeepRunning*' --callgrind-out-file="$work/it.out" \
        "$program" --benchmark_filter="$filter" --benchmark_min_time="${MIN_TIME:-0.3}" \
        2>/dev/null >"$work/it.txt"
    local last iterations
    last="$(last_part "$work"/it.out.*)"
    iterations="$(grep -o ' [0-9]\+ [a-z]*/s=' "$work/it.txt" | tail -1 | awk '{print $1}')"
    printf '%-40s %12s\n' "$label" "$(( $(awk '/^summary:/ {print $2}' "$last") / iterations ))"
    rm -f "$work"/it.out* "$work/it.txt"
}

names=(teacher federal private)
for i in 0 1 2; do
    per_iteration "bare ledger pass ${names[$i]}" "$bench/zarq_bench_projection_households" \
        "BM_HouseholdBareLedgerPass/$i\$"
    for tw in 0 1; do
        kind=$([ "$tw" = 1 ] && echo tax-wise || echo tax-neutral)
        per_iteration "benchmark loop ${names[$i]} $kind" "$bench/zarq_bench_projection_households" \
            "BM_HouseholdRecalculation/$i/$tw\$"
    done
done
for tw in 0 1; do
    for i in 0 1 2; do
        kind=$([ "$tw" = 1 ] && echo tax-wise || echo tax-neutral)
        MIN_TIME=0.3 last_run "recalculation ${names[$i]} $kind" "$bench/zarq_bench_projection_households" \
            "BM_HouseholdRecalculation/$i/$tw\$" 'TRetireSavingValues::Calculate()' 'TRetireSavingValues::Calculate()'
    done
done
for b in BM_CoupleMonthlyOneThread BM_CoupleFrom62To70OneThread; do
    last_run "claiming search $b" "$bench/zarq_bench_socialsecurity" "$b" \
        'TSocialSecurityCalcs::~TSocialSecurityCalcs()' \
        'TSocialSecurityCalcs::GenerateAllScenarios()' 'TSocialSecurityCalcs::MatchSavedScenarioIDs()' \
        'TSSGenScenarios::CalculateAll()' 'TSocialSecurityCalcs::~TSocialSecurityCalcs()'
done

#!/usr/bin/env bash
# Instructions (callgrind) per household recalculation and per claiming search,
# the measure that does not move with the machine's load.
#   scripts/bench-instructions.sh [build dir with the bench programs, default build/release]
# Prints one line per measure: the instructions of one steady-state run (the
# last one callgrind recorded, so first-use loading is left out; a household is
# recalculated about twenty times first, as the lists keep their room after
# the first runs).
set -euo pipefail
build="${1:-build/release}"
bench="$build/bench"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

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
    last="$(ls "$work"/cg.out.* | sort -t. -k3 -n | tail -1)"
    printf '%-40s %12s\n' "$label" "$(awk '/^summary:/ {print $2}' "$last")"
    rm -f "$work"/cg.out*
}

names=(teacher federal private)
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

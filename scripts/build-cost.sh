#!/usr/bin/env bash
# Prints what the last build cost, from its ninja log: the CPU seconds of all
# its steps and the twenty most expensive steps (unity objects with the files
# they hold). Meaningful for a whole build; ninja may compact an old log.
#   scripts/build-cost.sh [build folder]   (default build/ci with CI=true, else build/dev)
#   TOP=50 scripts/build-cost.sh           (a longer list)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -gt 0 ]; then
  dir=$1
elif [ "${CI:-}" = true ]; then
  dir=build/ci
else
  dir=build/dev
fi
log="$dir/.ninja_log"
if [ ! -f "$log" ]; then
  echo "build-cost: no ninja log in $dir" >&2
  exit 1
fi
top=${TOP:-20}

# Each run of ninja appends the steps it ran as they end, with times in ms from
# its own start: the last build is what follows the last drop of the end time.
# A step with several outputs has one line per output and counts once.
steps=$(awk -F'\t' '
  /^#/ { next }
  {
    if (n > 0 && $2 + 0 < last) { n = 0 }
    last = $2 + 0
    key = $1 "\t" $2 "\t" $5
    if (n > 0 && key == prev) { next }
    prev = key
    s[++n] = ($2 - $1) "\t" $4
  }
  END { for (i = 1; i <= n; i++) print s[i] }' "$log")

if [ -z "$steps" ]; then
  echo "build-cost: $log holds no steps" >&2
  exit 1
fi

awk -F'\t' -v dir="$dir" '
  { total += $1; n++; if ($1 > longest) longest = $1 }
  END {
    printf "%s: %d steps, %.1f CPU seconds (%.1f CPU minutes), longest step %.1f s\n",
      dir, n, total / 1000, total / 60000, longest / 1000
  }' <<<"$steps"

echo "The $top most expensive steps (seconds):"
sort -t$'\t' -k1,1nr <<<"$steps" | head -n "$top" | while IFS=$'\t' read -r ms out; do
  held=""
  case "$out" in
    */Unity/unity_*.o)
      unit="$dir/${out%.o}"
      if [ -f "$unit" ]; then
        held=$(sed -n 's|^#include "\(.*\)"$|\1|p' "$unit" | xargs -r -n1 basename | paste -sd' ' -)
      fi
      ;;
  esac
  printf "%8.1f  %s%s\n" "$(awk -v m="$ms" 'BEGIN { print m / 1000 }')" "$out" "${held:+  [$held]}"
done

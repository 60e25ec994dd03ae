#!/bin/sh
# Runs the script engine's benchmark loops and the same loops in python3, and
# prints how many times faster the engine is (above 1: faster than CPython).
# Usage: bench/compare_script_python.sh [path to zarq_bench_script]
# Build it optimised first: cmake --preset ci && cmake --build --preset ci --target zarq_bench_script
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bench=${1:-"$here/../build/ci/bench/zarq_bench_script"}
if [ ! -x "$bench" ]; then
  echo "benchmark program not found: $bench" >&2
  exit 1
fi
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$bench" --benchmark_format=json --benchmark_repetitions=3 --benchmark_report_aggregates_only=true >"$json"
python3 - "$json" <<'PY'
import json, sys, time

N = 1_000_000

def arithmetic(n):
    s = 0
    for i in range(1, n + 1):
        s = (s + i * 3) % 1000003
    return s

class Account:
    def __init__(self):
        self._value = 0.0
    @property
    def Value(self):
        return self._value
    @Value.setter
    def Value(self, v):
        self._value = v

account = Account()

def host_properties(n):
    for i in range(1, n + 1):
        account.Value = account.Value + 1.5
    return account.Value

def best_ms(fn, rounds=5):
    best = float("inf")
    for _ in range(rounds):
        t = time.perf_counter()
        fn(N)
        best = min(best, time.perf_counter() - t)
    return best * 1000.0

engine = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        unit = {"ms": 1.0, "us": 1e-3, "ns": 1e-6, "s": 1e3}[b["time_unit"]]
        engine[b["run_name"]] = b["real_time"] * unit

print("python3 %s" % sys.version.split()[0])
for name, fn in (("BM_ScriptArithmeticLoop", arithmetic), ("BM_ScriptHostPropertyLoop", host_properties)):
    py = best_ms(fn)
    ours = engine[name]
    print("%-28s engine %8.2f ms   python3 %8.2f ms   ratio %.2fx" % (name, ours, py, py / ours))
PY

#!/bin/sh
# Runs the script engine's benchmark loops and the same loops in python3, and
# prints how many times faster the engine is (above 1: faster than CPython).
# The two take turns over several rounds and the best time of each counts, so
# a busy machine slows both alike.
# Usage: bench/compare_script_python.sh [path to zarq_bench_script] [rounds]
# Build it optimised first: cmake --preset ci && cmake --build --preset ci --target zarq_bench_script
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bench=${1:-"$here/../build/ci/bench/zarq_bench_script"}
rounds=${2:-5}
if [ ! -x "$bench" ]; then
  echo "benchmark program not found: $bench" >&2
  exit 1
fi
exec python3 - "$bench" "$rounds" <<'PY'
import json, subprocess, sys, time

N = 1_000_000
bench, rounds = sys.argv[1], int(sys.argv[2])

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

loops = (("BM_ScriptArithmeticLoop", arithmetic), ("BM_ScriptHostPropertyLoop", host_properties))
best_engine = {name: float("inf") for name, _ in loops}
best_python = {name: float("inf") for name, _ in loops}
units = {"ms": 1.0, "us": 1e-3, "ns": 1e-6, "s": 1e3}
for _ in range(rounds):
    out = subprocess.run([bench, "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
    for b in json.loads(out)["benchmarks"]:
        if b["name"] in best_engine:
            best_engine[b["name"]] = min(best_engine[b["name"]], b["real_time"] * units[b["time_unit"]])
    for name, fn in loops:
        t = time.perf_counter()
        fn(N)
        best_python[name] = min(best_python[name], (time.perf_counter() - t) * 1000.0)

print("python3 %s, best of %d rounds" % (sys.version.split()[0], rounds))
for name, _ in loops:
    ours, py = best_engine[name], best_python[name]
    print("%-28s engine %8.2f ms   python3 %8.2f ms   ratio %.2fx" % (name, ours, py, py / ours))
PY

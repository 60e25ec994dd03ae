#!/usr/bin/env python3
"""Names a native profile written by zarq_profile_projection_households.

  scripts/native-profile.py functions PROFILE [N]
      inclusive counts (with calls and per call) and self counts by function
  scripts/native-profile.py lines PROFILE [N] [FILE]
      self counts by source line, the innermost inlined line first; with FILE
      (a part of a source file's name) also by the line of that file the
      inlined work is called from. Needs a build with -g (GCC's code is the
      same with it): cmake -B build/relg -DCMAKE_BUILD_TYPE=Release
      -DZARQ_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS=-g

A function inlined into its caller counts in the caller.
"""
import bisect
import collections
import subprocess
import sys


def read(path):
    rows = []
    with open(path) as f:
        for line in f:
            kind, binary, offset, count = line.split()
            rows.append((kind, binary, int(offset, 16), int(count)))
    return rows


_tables = {}


def symbols(binary):
    if binary not in _tables:
        found = []
        for options in (['-C', '--defined-only'], ['-C', '-D', '--defined-only']):
            out = subprocess.run(['nm'] + options + [binary], capture_output=True, text=True).stdout
            for line in out.splitlines():
                parts = line.split(' ', 2)
                if len(parts) == 3 and parts[1].lower() in ('t', 'w'):
                    try:
                        found.append((int(parts[0], 16), parts[2]))
                    except ValueError:
                        pass
        found.sort()
        _tables[binary] = ([a for a, _ in found], [n for _, n in found])
    return _tables[binary]


def function_of(binary, offset):
    addresses, names = symbols(binary)
    i = bisect.bisect_right(addresses, offset) - 1
    name = names[i] if i >= 0 else '?'
    return binary.rsplit('/', 1)[-1] + ':' + name if '.so' in binary else name


def functions(rows, n):
    counts = {k: collections.Counter() for k in 'SIC'}
    for kind, binary, offset, count in rows:
        counts[kind][function_of(binary, offset)] += count
    total = sum(counts['S'].values())
    print('total', total)
    print('--- inclusive (calls, per call)')
    for name, c in counts['I'].most_common(n):
        calls = counts['C'][name]
        print(f'{c:9d} {100 * c / total:5.1f}% {calls:6d}x {c // max(calls, 1):7d}  {name[:150]}')
    print('--- self')
    for name, c in counts['S'].most_common(n):
        print(f'{c:9d} {100 * c / total:5.1f}%  {name[:150]}')


def lines(rows, n, group):
    own = [(offset, count) for kind, binary, offset, count in rows if kind == 'S' and '.so' not in binary]
    binary = next(b for k, b, _, _ in rows if k == 'S' and '.so' not in b)
    text = '\n'.join(hex(a) for a, _ in own)
    out = subprocess.run(['addr2line', '-a', '-i', '-C', '-e', binary], input=text, capture_output=True,
                         text=True).stdout.splitlines()
    frames = collections.defaultdict(list)
    current = None
    for line in out:
        if line.startswith('0x'):
            current = int(line, 16)
        else:
            frames[current].append(line.split(' (')[0].split('/src/', 1)[-1])
    inner = collections.Counter()
    outer = collections.Counter()
    for address, count in own:
        stack = frames.get(address, [])
        if not stack:
            continue
        inner[stack[0]] += count
        if group:
            mine = [f for f in stack if group in f]
            if mine:
                outer[mine[-1]] += count
    print('--- by innermost source line')
    for where, c in inner.most_common(n):
        print(f'{c:9d} {where}')
    if group:
        print('--- by the outermost line in', group)
        for where, c in outer.most_common(n):
            print(f'{c:9d} {where}')


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ('functions', 'lines'):
        print(__doc__)
        return 2
    rows = read(sys.argv[2])
    n = int(sys.argv[3]) if len(sys.argv) > 3 else 60
    if sys.argv[1] == 'functions':
        functions(rows, n)
    else:
        lines(rows, n, sys.argv[4] if len(sys.argv) > 4 else None)
    return 0


if __name__ == '__main__':
    sys.exit(main())

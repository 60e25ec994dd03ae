#!/usr/bin/env bash
# Runs a test program on an X display of its own (Xvfb through xvfb-run, the
# first free display), where xdotool drives the X server's own pointer.
# Exits 77, which ctest reports as skipped, where a tool is missing, so such a
# machine skips these tests rather than failing them.
set -u
for tool in xvfb-run xauth xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "run-on-x-display: $tool is missing (scripts/install-deps.sh installs it): skipped"
    exit 77
  fi
done
exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" "$@"

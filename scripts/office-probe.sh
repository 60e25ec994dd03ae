#!/usr/bin/env bash
# An office on the shared server: N advisers' processes save their clients and
# savings accounts against a private Firebird server for a bounded time, then
# every acknowledged save is checked. With --kill the server is killed a third
# of the way in and started again a few seconds later; every adviser must go
# on or end cleanly, and nothing acknowledged may be lost.
#
#   scripts/office-probe.sh <advisers> <seconds> [--kill]
#
# Needs a build (BUILD, default build/ci) with zarq_office_adviser and
# zarq_clientdb_template.
set -euo pipefail
cd "$(dirname "$0")/.."
advisers=${1:?usage: office-probe.sh <advisers> <seconds> [--kill]}
seconds=${2:?usage: office-probe.sh <advisers> <seconds> [--kill]}
kill_server=${3:-}
build=${BUILD:-build/ci}
adviser_bin=$build/bench/zarq_office_adviser
template_bin=$build/tests/database/template/zarq_clientdb_template
for b in "$adviser_bin" "$template_bin"; do
  [ -x "$b" ] || { echo "office-probe: $b is missing; build first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'bash scripts/fb-test-server.sh stop "$work/server" >/dev/null 2>&1 || true; cp "$work"/*.log /tmp/probe-errs/ 2>/dev/null; rm -rf "$work"' EXIT
"$template_bin" "$work/ZARQClientData.FDB"
bash scripts/fb-test-server.sh start "$work/server" >/dev/null

pids=()
for n in $(seq 1 "$advisers"); do
  "$adviser_bin" run "$work/server/server.info" "$work/ZARQClientData.FDB" "$n" "$seconds" "$work/adviser-$n.log" \
    2>"$work/adviser-$n.err" &
  pids+=($!)
done
if [ "$kill_server" = "--kill" ]; then
  sleep $(( seconds / 3 ))
  bash scripts/fb-test-server.sh kill "$work/server"
  echo "office-probe: server killed"
  sleep 3
  bash scripts/fb-test-server.sh resume "$work/server"
  echo "office-probe: server started again"
fi
ended=0
for i in "${!pids[@]}"; do
  rc=0
  wait "${pids[$i]}" || rc=$?
  if [ $rc -ne 0 ]; then
    echo "office-probe: adviser $((i + 1)) ended with status $rc ($(tail -1 "$work/adviser-$((i + 1)).err" 2>/dev/null))"
    ended=1
  fi
done
status=0
"$adviser_bin" check "$work/server/server.info" "$work/ZARQClientData.FDB" "$work"/adviser-*.log || status=1
acks=$(cat "$work"/adviser-*.log | grep -c '^ack ' || true)
echo "office-probe: $(( acks / seconds )) acknowledged saves a second"
[ $ended -eq 0 ] || status=1
exit $status

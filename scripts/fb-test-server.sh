#!/usr/bin/env bash
# Starts or stops a Firebird 3 server of the test run, on the loopback address
# only, with its configuration, security database, lock files and log in one
# folder of its own and an administrator password made for the run.
#
#   fb-test-server.sh start <folder>   writes <folder>/server.info (owner-only):
#                                      host, port, user, password, one per line
#   fb-test-server.sh stop <folder>    stops it and removes the folder
#   fb-test-server.sh kill <folder>    kills the server at once, as a crash would,
#                                      keeping its folder
#   fb-test-server.sh resume <folder>  starts a killed server again on the same
#                                      port with the same administrator
set -euo pipefail

FB_SERVER=${FB_SERVER:-/usr/sbin/firebird}
SECURITY_SQL=${SECURITY_SQL:-/usr/share/firebird/3.0/security.sql}

die() { echo "fb-test-server: $*" >&2; exit 1; }

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

start() {
  local dir=$1
  [ -x "$FB_SERVER" ] || die "$FB_SERVER is missing (Debian package firebird3.0-server)"
  [ -r "$SECURITY_SQL" ] || die "$SECURITY_SQL is missing"
  stop "$dir" 2>/dev/null || true
  umask 077
  mkdir -p "$dir/lock" "$dir/tmp"
  dir=$(cd "$dir" && pwd)

  local port=""
  for p in $(shuf -i 30500-31499 -n 40); do
    if ! port_in_use "$p"; then port=$p; break; fi
  done
  [ -n "$port" ] || die "no free port"

  local password
  password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
  [ ${#password} -ge 12 ] || die "could not make a password"

  cat > "$dir/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $dir/security3.fdb
AuthServer = Srp
UserManager = Srp
WireCrypt = Enabled
EOF
  # Empty: no aliases; every database is named by its full path.
  : > "$dir/databases.conf"

  export FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp"
  # The security database, built from the engine's own script, gets the
  # administrator of this run; the password goes through a file, never the
  # command line.
  cat > "$dir/security.sql" <<EOF
create database '$dir/security3.fdb';
input $SECURITY_SQL;
commit;
EOF
  isql-fb -q -user SYSDBA -i "$dir/security.sql" >"$dir/setup.log" 2>&1 || { cat "$dir/setup.log" >&2; die "security database not built"; }
  printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "$password" > "$dir/user.sql"
  isql-fb -q -user SYSDBA -i "$dir/user.sql" "$dir/security3.fdb" >>"$dir/setup.log" 2>&1 || { cat "$dir/setup.log" >&2; die "administrator not set"; }
  rm -f "$dir/user.sql" "$dir/security.sql"

  launch "$dir" "$port"
  printf '127.0.0.1\n%s\nSYSDBA\n%s\n' "$port" "$password" > "$dir/server.info"
  echo "fb-test-server: listening on 127.0.0.1/$port"
}

# Runs the server of folder $1 in the background until it listens on port $2.
launch() {
  local dir=$1 port=$2
  export FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp"
  setsid "$FB_SERVER" >>"$dir/server.log" 2>&1 </dev/null &
  echo $! > "$dir/server.pid"
  for _ in $(seq 1 100); do
    port_in_use "$port" && return 0
    kill -0 "$(cat "$dir/server.pid")" 2>/dev/null || break
    sleep 0.1
  done
  cat "$dir/server.log" >&2 || true
  die "the server did not start"
}

kill_now() {
  local dir=$1
  [ -f "$dir/server.pid" ] || die "no server in $dir"
  local pid
  pid=$(cat "$dir/server.pid")
  kill -9 "$pid" 2>/dev/null || true
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
}

resume() {
  local dir=$1
  [ -f "$dir/server.info" ] || die "no server was started in $dir"
  dir=$(cd "$dir" && pwd)
  local port
  port=$(sed -n 2p "$dir/server.info")
  for _ in $(seq 1 50); do port_in_use "$port" || break; sleep 0.1; done
  launch "$dir" "$port"
}

stop() {
  local dir=$1
  [ -d "$dir" ] || return 0
  if [ -f "$dir/server.pid" ]; then
    local pid
    pid=$(cat "$dir/server.pid")
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
  fi
  rm -rf "$dir"
}

case "${1:-}" in
  start) [ -n "${2:-}" ] || die "usage: $0 start <folder>"; start "$2" ;;
  stop)  [ -n "${2:-}" ] || die "usage: $0 stop <folder>"; stop "$2" ;;
  kill)  [ -n "${2:-}" ] || die "usage: $0 kill <folder>"; kill_now "$2" ;;
  resume) [ -n "${2:-}" ] || die "usage: $0 resume <folder>"; resume "$2" ;;
  *) die "usage: $0 start|stop|kill|resume <folder>" ;;
esac

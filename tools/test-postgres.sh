#!/usr/bin/env bash
# A throwaway PostgreSQL server for the archive tests.
#
#   tools/test-postgres.sh start DIR   # prints the URL of a fresh database on a fresh server
#   tools/test-postgres.sh stop DIR    # stops that server and removes DIR
#   tools/test-postgres.sh halt DIR    # stops it, keeping its data (a server gone away)
#   tools/test-postgres.sh resume DIR  # starts it again on the same port
#
# The cluster lives in DIR (created, owned by the user `postgres` when run as root, since initdb
# and postgres refuse to run as root), with its unix socket in DIR and TCP on 127.0.0.1 at a free
# port. The role `velkor` logs in with a random password over TCP (scram-sha-256) and may create
# databases, so each test can have its own. Durability is off: nothing here outlives the run.
set -euo pipefail

command=${1:-}
dir=${2:-}
# Absolute, since the tools run from another folder.
[ -n "$dir" ] && dir=$(realpath -m -- "$dir")
if [ -z "$command" ] || [ -z "$dir" ]; then
    echo "usage: $0 start|stop|halt|resume DIR" >&2
    exit 2
fi

# The newest server installed: Debian keeps it off the PATH, in /usr/lib/postgresql/VERSION/bin.
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
    echo "$0: no PostgreSQL server found in /usr/lib/postgresql (Debian's package postgresql)" >&2
    exit 1
fi

# As root the server's tools run as postgres, from / : the caller's working folder (a private
# temporary clone, say) may be closed to postgres, and the tools would complain on stderr.
as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        (cd / && runuser -u postgres -- "$@")
    else
        "$@"
    fi
}

# A TCP port nobody listens on now (the kernel's tables in hex); the server's start is the
# final check, since another program may take the port in between.
port_free() {
    local hex
    hex=$(printf ':%04X ' "$1")
    ! grep -qi "$hex" /proc/net/tcp /proc/net/tcp6 2>/dev/null
}

server_start() {
    echo "$1" >"$dir/port"
    as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 start \
        -o "-p $1 -k $dir -c listen_addresses=127.0.0.1 -c fsync=off \
            -c synchronous_commit=off -c full_page_writes=off -c max_connections=100" >/dev/null
}

case "$command" in
start)
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
    data=$dir/data
    as_owner "$bindir/initdb" -D "$data" -U postgres -A trust --no-sync -E UTF8 --locale=C.UTF-8 \
        >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    # Trust over the socket (for this script), a password over TCP (for the tests).
    as_owner sh -c "cat >'$data/pg_hba.conf'" <<EOF
local all all trust
host all all 127.0.0.1/32 scram-sha-256
host all all ::1/128 scram-sha-256
EOF
    started=
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        port=$((20000 + RANDOM % 40000))
        port_free "$port" || continue
        if server_start "$port"; then
            started=1
            break
        fi
    done
    if [ -z "$started" ]; then
        cat "$dir/server.log" >&2 || true
        echo "$0: the test server did not start" >&2
        exit 1
    fi
    password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
    as_owner "$bindir/psql" -h "$dir" -p "$port" -U postgres -d postgres -qAt -v ON_ERROR_STOP=1 \
        >/dev/null <<EOF
CREATE ROLE velkor LOGIN CREATEDB PASSWORD '$password';
CREATE DATABASE velkor_test OWNER velkor;
EOF
    echo "postgresql://velkor:$password@127.0.0.1:$port/velkor_test"
    ;;
halt)
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
    ;;
resume)
    server_start "$(cat "$dir/port")"
    ;;
stop)
    if [ -d "$dir/data" ]; then
        as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
*)
    echo "usage: $0 start|stop|halt|resume DIR" >&2
    exit 2
    ;;
esac

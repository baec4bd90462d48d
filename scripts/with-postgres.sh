#!/usr/bin/env bash
# Runs a command beside a private PostgreSQL server for the database tests:
# a scratch cluster owned by an unprivileged user, listening on a free
# loopback port, stopped and removed when the command ends.
#
#   scripts/with-postgres.sh ctest --test-dir build
#
# The command sees SW_TEST_POSTGRES_URL (postgresql://user:password@127.0.0.1:PORT/db),
# or, when no server could be started, SW_TEST_POSTGRES_SKIP with the reason;
# the tests that need the server then report themselves skipped with it.
set -uo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
    exit 64
fi

user=sheetwright
database=sheetwright
password=sheetwright-tests
scratch=""
pg_bin=""
run_as=()

cleanup() {
    if [ -n "$scratch" ] && [ -f "$scratch/data/postmaster.pid" ]; then
        "${run_as[@]}" "$pg_bin/pg_ctl" -D "$scratch/data" -m immediate -w stop >/dev/null 2>&1
    fi
    [ -n "$scratch" ] && rm -rf "$scratch"
}
trap cleanup EXIT

# Prints why the server cannot run and returns non-zero.
skip() {
    export SW_TEST_POSTGRES_SKIP="$1"
    unset SW_TEST_POSTGRES_URL
    echo "PostgreSQL tests will be skipped: $1" >&2
    return 1
}

# A loopback port nobody listens on; the server start below still retries on
# a clash with a program that takes the port meanwhile.
free_port() {
    local port
    for _ in $(seq 50); do
        port=$((20000 + RANDOM % 40000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    return 1
}

start_server() {
    pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    [ -x "$pg_bin/initdb" ] || { skip "PostgreSQL is not installed (Debian package postgresql)"; return 1; }

    scratch=$(mktemp -d "${TMPDIR:-/tmp}/sheetwright-postgres.XXXXXX") || { skip "no scratch folder"; return 1; }
    chmod 755 "$scratch"
    # The server refuses to run as root.
    if [ "$(id -u)" -eq 0 ]; then
        local owner=postgres
        id "$owner" >/dev/null 2>&1 || owner=nobody
        chown "$owner" "$scratch"
        run_as=(runuser -u "$owner" --)
    fi

    echo "$password" >"$scratch/password"
    [ "$(id -u)" -eq 0 ] && chown "$(stat -c %U "$scratch")" "$scratch/password"
    if ! "${run_as[@]}" "$pg_bin/initdb" -D "$scratch/data" -U "$user" --pwfile="$scratch/password" \
        --auth-local=trust --auth-host=scram-sha-256 --no-sync -E UTF8 --locale=C.UTF-8 \
        >"$scratch/initdb.log" 2>&1; then
        skip "initdb failed: $(tail -n 1 "$scratch/initdb.log")"
        return 1
    fi

    local port
    for _ in 1 2 3; do
        port=$(free_port) || { skip "no free loopback port"; return 1; }
        if "${run_as[@]}" "$pg_bin/pg_ctl" -D "$scratch/data" -l "$scratch/server.log" -w -t 30 \
            -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories=$scratch \
                -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
            start >/dev/null 2>&1; then
            if "${run_as[@]}" "$pg_bin/createdb" -h "$scratch" -p "$port" -U "$user" "$database" \
                >>"$scratch/server.log" 2>&1; then
                export SW_TEST_POSTGRES_URL="postgresql://$user:$password@127.0.0.1:$port/$database"
                unset SW_TEST_POSTGRES_SKIP
                echo "PostgreSQL test server on 127.0.0.1:$port" >&2
                return 0
            fi
            skip "createdb failed: $(tail -n 1 "$scratch/server.log")"
            return 1
        fi
    done
    skip "the server did not start: $(tail -n 1 "$scratch/server.log" 2>/dev/null)"
}

start_server
"$@"

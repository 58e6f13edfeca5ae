#!/usr/bin/env bash
# The README's web commands, run as typed from the project's root: `scripts/run --web`
# and `scripts/run --web --port N` serve the page (index 200, the core as
# application/wasm), and `scripts/run --web --help` prints its usage.
set -euo pipefail
cd "$(dirname "$0")/../.."
log=$(mktemp)
server=
trap '[ -z "$server" ] || kill -- "-$server" 2>/dev/null; rm -f "$log"' EXIT

fail() {
    echo "run_web_test: $*" >&2
    cat "$log" >&2
    exit 1
}

free_port() {
    local port
    for port in "$@"; do
        ss -ltnH "sport = :$port" | grep -q . || { echo "$port"; return; }
    done
    return 1
}

# Starts the command, waits for its address line, and checks what it serves.
check_serves() { # port, command...
    local port=$1 deadline
    shift
    setsid "$@" >"$log" 2>&1 &
    server=$!
    deadline=$((SECONDS + 600))
    until grep -q "http://127.0.0.1:$port/" "$log"; do
        kill -0 "$server" 2>/dev/null || fail "'$*' ended before serving"
        [ $SECONDS -lt $deadline ] || fail "'$*' did not serve within 600 s"
        sleep 0.5
    done
    [ "$(curl -sS -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port/")" = 200 ] ||
        fail "'$*': index not 200"
    [ "$(curl -sS -o /dev/null -w '%{http_code} %{content_type}' \
        "http://127.0.0.1:$port/awacam_core.wasm")" = "200 application/wasm" ] ||
        fail "'$*': the core is not served as application/wasm"
    kill -- "-$server"
    wait "$server" 2>/dev/null || true
    server=
}

scripts/run --web --help | grep -q '^usage: scripts/run --web' || fail "--help gave no usage"

if port=$(free_port 8080); then
    check_serves "$port" scripts/run --web
else
    echo "run_web_test: 8080 is taken here; the default port is not tried"
fi
port=$(free_port 9000 9001 9002 9003) || fail "no free port to try --port on"
check_serves "$port" scripts/run --web --port "$port"
echo "run_web_test: scripts/run --web serves the page"

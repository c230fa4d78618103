#!/usr/bin/env bash
# Starts (start) or stops (stop) the wineserver of WINEPREFIX for the Wine tests. The server must not
# inherit CTest's output pipes, or CTest waits for it forever.
set -euo pipefail
: "${WINEPREFIX:?}"
server=/usr/lib/wine/wineserver64
[[ -x $server ]] || server=$(command -v wineserver)
case "${1:-}" in
start)
    mkdir -p "$WINEPREFIX"
    [[ -f $WINEPREFIX/system.reg ]] || wineboot -i </dev/null >/dev/null 2>&1
    # A server already running for this prefix is as good as a new one.
    "$server" -p </dev/null >/dev/null 2>&1 || true
    echo "wineserver up for $WINEPREFIX"
    ;;
restart)
    # Wine's desktop belongs to the display of the first program that opened it and lives as long as
    # the server: a test that needs a display of its own (or none) starts from a fresh server.
    "$server" -k </dev/null >/dev/null 2>&1 || true
    "$server" -w </dev/null >/dev/null 2>&1 || true
    "$server" -p </dev/null >/dev/null 2>&1 || true
    # Wine's own services start with the first program; started here they hold no test's output.
    wine cmd /c exit </dev/null >/dev/null 2>&1
    ;;
stop)
    "$server" -k </dev/null >/dev/null 2>&1 || true
    echo "wineserver stopped"
    ;;
*)
    echo "usage: $0 start|restart|stop" >&2
    exit 2
    ;;
esac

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
    "$server" -p </dev/null >/dev/null 2>&1
    wine cmd /c exit </dev/null >/dev/null 2>&1
    echo "wineserver up for $WINEPREFIX"
    ;;
stop)
    "$server" -k </dev/null >/dev/null 2>&1 || true
    echo "wineserver stopped"
    ;;
*)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# Runs a Windows program under Wine and passes its exit code on (CTest's output checks ignore it).
set -uo pipefail
: "${WINEPREFIX:?}"
bash "$(dirname "$0")/wine-server.sh" restart
wine "$@" </dev/null
code=$?
echo "exit code: $code"
exit "$code"

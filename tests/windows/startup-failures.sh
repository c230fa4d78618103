#!/usr/bin/env bash
# The Windows executable's start-up failures under Wine: without a display it ends with one
# "Failed to run application: " line; on a display but without a web-view engine with one
# "Failed to setup app: " line, leaving no window. Both exit 101.
set -uo pipefail
exe=$1
title=$2
: "${WINEPREFIX:?}"
failures=0

expect_one_line() {  # name, stderr text, exit code, expected prefix
    local lines
    lines=$(printf '%s' "$2" | grep -c '')
    if [[ $3 != 101 || $lines != 1 || $2 != "$4"* ]]; then
        echo "FAIL $1: exit $3, $lines stderr line(s): $2"
        failures=$((failures + 1))
    else
        echo "ok   $1: $2"
    fi
}

# Run from an empty folder: no DLL beside the program may stand in for a system one.
exe=$(realpath "$exe")
script=$(realpath "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/app.exe"
cd "$work"

if [[ ${3:-} != --on-display ]]; then
    env -u DISPLAY bash "$(dirname "$script")/wine-server.sh" restart
    err=$(env -u DISPLAY wine app.exe 2>&1 >/dev/null </dev/null)
    expect_one_line "no display" "$err" $? "Failed to run application: "
fi

# On a display, through on-virtual-display.sh (which runs this script again for this part).
if [[ -z ${DISPLAY:-} ]]; then
    bash "$(dirname "$script")/on-virtual-display.sh" bash "$script" "$exe" "$title" --on-display || failures=$((failures + 1))
    exit $((failures > 0))
fi
bash "$(dirname "$script")/wine-server.sh" restart
err=$(wine app.exe 2>&1 >/dev/null </dev/null)
expect_one_line "no web-view engine" "$err" $? "Failed to setup app: "
if xwininfo -root -tree | grep -qF "\"$title\""; then
    echo "FAIL: a window titled \"$title\" is still open"
    failures=$((failures + 1))
fi
exit $((failures > 0))

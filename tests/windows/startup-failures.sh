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
work=$(mktemp -d)
trap 'rm -rf "$work"; [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null' EXIT
cp "$exe" "$work/app.exe"
cd "$work"

err=$(env -u DISPLAY wine app.exe 2>&1 >/dev/null </dev/null)
expect_one_line "no display" "$err" $? "Failed to run application: "

for _ in 1 2 3 4 5; do
    display=:$((RANDOM % 500 + 500))
    [[ -e /tmp/.X11-unix/X${display#:} ]] && continue
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    kill "$xvfb" 2>/dev/null; xvfb=
done
[[ -n ${xvfb:-} ]] || { echo "FAIL: no virtual display"; exit 1; }

err=$(DISPLAY=$display wine app.exe 2>&1 >/dev/null </dev/null)
expect_one_line "no web-view engine" "$err" $? "Failed to setup app: "
if DISPLAY=$display xwininfo -root -tree | grep -qF "\"$title\""; then
    echo "FAIL: a window titled \"$title\" is still open"
    failures=$((failures + 1))
fi
exit $((failures > 0))

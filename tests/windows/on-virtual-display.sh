#!/usr/bin/env bash
# Runs a command on a fresh Xvfb display of its own and passes its exit code on.
set -uo pipefail
for _ in 1 2 3 4 5; do
    display=:$((RANDOM % 500 + 500))
    [[ -e /tmp/.X11-unix/X${display#:} ]] && continue
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    kill "$xvfb" 2>/dev/null
    xvfb=
done
[[ -n ${xvfb:-} ]] || { echo "no virtual display" >&2; exit 1; }
trap 'kill "$xvfb" 2>/dev/null' EXIT
DISPLAY=$display "$@"

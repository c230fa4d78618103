#!/usr/bin/env bash
# Builds the application and runs it. Without a display it starts a virtual one with a window
# manager, writes a screenshot of the running application, and closes it again.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target morvane-studios-cloud
app="$PWD/build/morvane-studios-cloud"

if [[ -n "${DISPLAY:-}" ]]; then
  exec "$app"
fi

display=97
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
export DISPLAY=":$display"
Xvfb "$DISPLAY" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() { kill "${wm_pid:-}" "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done

# The engine's GL compositing does not reach a virtual screen's captures; draw without it here.
export WEBKIT_DISABLE_COMPOSITING_MODE=1
log="$PWD/build/app-run.log"
MORVANE_LOG=debug "$app" 2>"$log" &
app_pid=$!
for _ in $(seq 300); do grep -q "page loaded" "$log" && break; sleep 0.1; done
sleep 2  # let fonts and images arrive
shot="$PWD/build/screenshot.png"
import -window root "$shot"
echo "The application is running on the virtual display $DISPLAY; screenshot: $shot"
wmctrl -c "Morvane Studios Cloud"
wait "$app_pid" && status=0 || status=$?
echo "The window was closed; the application exited with status $status."

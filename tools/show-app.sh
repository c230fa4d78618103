#!/usr/bin/env bash
# Runs a command that starts the application on a virtual display with a window manager, waits
# until its window is mapped and maximized with the page loaded, writes a screenshot, and closes
# the window again. The exit status is the application's own (or 1 when the window never showed
# as it should).
#   bash tools/show-app.sh --screenshot PNG --log FILE COMMAND [ARGUMENTS...]
set -euo pipefail

while [[ $# -gt 0 ]]; do
  case "$1" in
    --screenshot) shot="$2"; shift 2 ;;
    --log) log="$2"; shift 2 ;;
    *) break ;;
  esac
done
: "${shot:?--screenshot is needed}" "${log:?--log is needed}" "${1:?a command is needed}"

# A machine still busy installing and building can be slow to bring each piece up; every wait
# below is bounded generously and says what it was waiting for when it gives up.
wait_for() {  # seconds description command...
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    if ((SECONDS >= deadline)); then
      echo "show-app: gave up after ${seconds} s waiting for $what" >&2
      return 1
    fi
    sleep 0.2
  done
}

work="$(mktemp -d)"
cleanup() {
  kill "${app_pid:-}" "${wm_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it accepts connections.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
wait_for 60 "the virtual display" grep -q '[0-9]' "$work/display"
export DISPLAY=":$(tr -dc 0-9 <"$work/display")"
openbox >/dev/null 2>&1 &
wm_pid=$!
wait_for 120 "the window manager" wmctrl -m

# The engine's GL compositing does not reach a virtual screen's captures; draw without it here.
export WEBKIT_DISABLE_COMPOSITING_MODE=1
MORVANE_LOG=debug "$@" 2>"$log" &
app_pid=$!

# A finished child stays a zombie until it is waited for, so ask for its state, not its pid.
app_alive() { ps -o stat= -p "$app_pid" | grep -qv '^Z'; }
app_exited() { ! app_alive; }
page_loaded() { app_alive && grep -q "page loaded" "$log"; }
window_id() { xdotool search --onlyvisible --name '^Morvane Studios Cloud$' | head -n 1; }
window_maximized() {
  local id
  id="$(window_id)" && [[ -n "$id" ]] || return 1
  xwininfo -id "$id" | grep -q 'Map State: IsViewable' &&
    xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT &&
    xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ
}

shown=1
wait_for 120 "the page to load (log: $log)" page_loaded || shown=0
((shown)) && { wait_for 60 "the window to be mapped and maximized" window_maximized || shown=0; }
if ((shown)); then
  sleep 2  # let fonts and images arrive
  import -window root "$shot"
  echo "The application is running on the virtual display $DISPLAY; screenshot: $shot"
fi

# Ask the window to close; if the window manager cannot, or the app does not leave, end it.
if app_alive; then
  id="$(window_id || true)"
  if [[ -n "$id" ]]; then wmctrl -i -c "$id" || xdotool windowclose "$id" || true; fi
  wait_for 30 "the application to exit after its window was closed" app_exited ||
    { kill "$app_pid" 2>/dev/null || true; shown=0; }
fi
status=0
wait "$app_pid" || status=$?
app_pid=
echo "The application exited with status $status."
((shown)) || { echo "show-app: the window did not show as expected; see $log" >&2; exit 1; }
exit "$status"

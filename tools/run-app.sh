#!/usr/bin/env bash
# Builds the application and runs it. Without a display it starts a virtual one with a window
# manager, writes a screenshot of the running application, and closes it again (tools/show-app.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target morvane-studios-cloud
app="$PWD/build/morvane-studios-cloud"

if [[ -n "${DISPLAY:-}" ]]; then
  exec "$app"
fi
exec bash tools/show-app.sh --screenshot "$PWD/build/screenshot.png" --log "$PWD/build/app-run.log" "$app"

#!/usr/bin/env bash
# Stripped sizes of the Linux and the Windows executables, front end and settings included.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== stripped executable sizes (assets included)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if [[ -f build/morvane-studios-cloud ]]; then
    strip -o "$tmp/linux" build/morvane-studios-cloud
    printf '%-10s %10d bytes\n' linux "$(stat -c %s "$tmp/linux")"
fi
if [[ -f build-windows/morvane-studios-cloud.exe ]]; then
    x86_64-w64-mingw32-strip -o "$tmp/windows.exe" build-windows/morvane-studios-cloud.exe
    printf '%-10s %10d bytes\n' windows "$(stat -c %s "$tmp/windows.exe")"
else
    echo "windows: not built (bash tools/build-windows.sh)"
fi

#!/usr/bin/env bash
# Builds and runs the benchmarks; each prints its figures (nothing passes or fails on time).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_BUILD_TESTS=ON
cmake --build build -j"$(nproc)"
MORVANE_BUILD_TESTS=OFF bash tools/build-windows.sh

echo "== app-scheme handler per request against a bare Brotli decode"
./build/bench/app-scheme-bench --benchmark_min_time=0.05 | tail -n 40
echo "== start-up: process start to load-finished"
node bench/startup.mjs ./build/morvane-studios-cloud ./build/bench/minimal-webview 15
for extra in bench/*.sh; do [[ -e "$extra" ]] && bash "$extra"; done
echo "== front end: script bytes the start page loads, and navigation start to interactive in Chromium"
(cd web && MORVANE_ASSET_SERVER=../build/asset-server node bench/script-bytes.mjs)
(cd web && MORVANE_ASSET_SERVER=../build/asset-server node bench/interactive.mjs 25)

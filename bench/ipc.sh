#!/usr/bin/env bash
# Command-bridge figures: the host-side cost of one invocation, then the round trip against a bare
# fetch and a burst of concurrent invocations in the real application (see bench/ipc_bench.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== command bridge: host-side cost of one invocation (no web engine)"
./build/bench/ipc-handler-bench --benchmark_min_time=0.2 | tail -n 3
echo "== command bridge: round trip against a bare fetch, and a burst of concurrent invocations"
node bench/ipc_bench.mjs ./build/morvane-studios-cloud

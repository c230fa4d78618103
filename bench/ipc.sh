#!/usr/bin/env bash
# Command-bridge figures: the host-side cost of one invocation, then invocations in the real
# application against the engine's fastest channel (see bench/ipc_bench.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== command bridge: host-side cost of one invocation (no web engine)"
./build/bench/ipc-handler-bench --benchmark_min_time=0.2 | tail -n 3
echo "== command bridge: invocations against the engine's fastest channel, sequential and in a burst"
node bench/ipc_bench.mjs ./build/morvane-studios-cloud ./build/bench/invoke-floor ./build/web-extension

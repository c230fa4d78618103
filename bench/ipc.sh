#!/usr/bin/env bash
# Command-bridge round trip and burst figures (see bench/ipc_bench.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== command bridge: round trip against a bare fetch, and a burst of concurrent invocations"
node bench/ipc_bench.mjs ./build/morvane-studios-cloud

#!/usr/bin/env bash
# Builds everything and runs every test: unit tests, browser tests of the front end against the
# loopback server, the real application under a virtual display, and the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh --tests
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_BUILD_TESTS=ON -DMORVANE_WERROR=ON
cmake --build build -j"$(nproc)"
bash tools/package-deb.sh
ctest --test-dir build --output-on-failure --timeout 900

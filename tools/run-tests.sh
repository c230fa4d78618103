#!/usr/bin/env bash
# Builds everything and runs every test: unit tests, browser tests of the front end against the
# loopback server, and the real application under a virtual display; then the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer (clang), and each fuzz target for a short while; then the
# Windows build and its tests under Wine (unit tests, resources, start-up failures).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_BUILD_TESTS=ON
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure --timeout 900

CC=clang-14 CXX=clang++-14 cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=None -DMORVANE_BUILD_TESTS=ON \
  -DMORVANE_SANITIZE=ON
cmake --build build-sanitize -j"$(nproc)" --target unit-tests fuzz-targets
ctest --test-dir build-sanitize --output-on-failure --timeout 900 -j"$(nproc)"

bash tools/build-windows.sh
ctest --test-dir build-windows --output-on-failure --timeout 900

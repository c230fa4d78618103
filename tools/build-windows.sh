#!/usr/bin/env bash
# Builds build-windows/morvane-studios-cloud.exe (64-bit Windows GUI program) with MinGW-w64.
# The generators and the front end come from the native build in build/, made first.
# MORVANE_BUILD_TESTS=OFF skips the Windows tests.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
bash tools/install-windows-deps.sh
tests=${MORVANE_BUILD_TESTS:-ON}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target pack-assets resolve-grants compile-settings decode-icon web_build
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
      -DMORVANE_HOST_BUILD="$PWD/build" -DMORVANE_BUILD_TESTS="$tests" >/dev/null
cmake --build build-windows -j"$(nproc)"
echo "Built build-windows/morvane-studios-cloud.exe"

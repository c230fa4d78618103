#!/usr/bin/env bash
# Formats the project's C++ files with .clang-format; with --check only lists the files that differ
# (exit 1 when any does).
#   bash tools/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format="${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format)}"
mapfile -t files < <(git ls-files '*.cpp' '*.hpp' '*.h' ':!:web/**')
if [[ "${1:-}" == --check ]]; then
  differ=0
  for f in "${files[@]}"; do
    "$clang_format" --style=file "$f" | cmp -s - "$f" || { echo "$f"; differ=1; }
  done
  exit "$differ"
fi
"$clang_format" --style=file -i "${files[@]}"

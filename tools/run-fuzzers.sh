#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) and runs them side by
# side, niced, for as long as asked; prints executions, coverage and findings per target.
#
# usage: bash tools/run-fuzzers.sh [SECONDS_EACH (default 1200)] [TARGET...]
#   targets: ipc_request page_message app_scheme settings_file window_record z85 semver glob
#            brotli_table image_decode (default: all)
# New inputs go to build-sanitize/fuzz-corpus/<target>, crashes to build-sanitize/fuzz-findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-1200}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(ipc_request page_message app_scheme settings_file window_record z85 semver glob
                               brotli_table image_decode)

bash tools/install-deps.sh
CC=clang-14 CXX=clang++-14 cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=None -DMORVANE_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$(nproc)" --target fuzz-targets

out=build-sanitize
mkdir -p "$out/fuzz-logs" "$out/fuzz-findings"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$out/fuzz-corpus/$target"
  nice -n 19 "$out/tests/fuzz/fuzz-$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/fuzz-findings/$target-" \
    "$out/fuzz-corpus/$target" "tests/fuzz/corpus/$target" >"$out/fuzz-logs/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

printf '%-14s %12s %8s %8s %s\n' target executions cov ft findings
for target in "${targets[@]}"; do
  log="$out/fuzz-logs/$target.log"
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  last=$(grep -E '^#[0-9]+' "$log" | grep -E 'cov: ' | tail -1)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || echo "?")
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || echo "?")
  findings=$(find "$out/fuzz-findings" -name "$target-*" | wc -l)
  printf '%-14s %12s %8s %8s %s\n' "$target" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$findings"
done
exit "$status"

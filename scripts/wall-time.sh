#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# Wall time per call, before and now, as docs/performance.md reports it: ROUNDS rounds (default
# 5), each running display_pp_bench once per build (before and now, g++ and clang, alternating),
# pinned to one core (CPU, default 5); prints the lowest of the rounds' medians per benchmark.
# BEFORE is another checkout whose bench and bench-clang presets are built; this tree's must be
# built too. FILTER narrows the benchmarks (Google Benchmark's --benchmark_filter).
# Usage: wall-time.sh BEFORE_TREE
set -euo pipefail
cd "$(dirname "$0")/.."
before=${1:?usage: wall-time.sh BEFORE_TREE}
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for _ in $(seq "${ROUNDS:-5}"); do
  for side in before now; do
    tree=.
    [ "$side" = before ] && tree=$before
    for preset in bench bench-clang; do
      taskset -c "${CPU:-5}" "$tree/build/$preset/bench/display_pp_bench" \
        --benchmark_filter="${FILTER:-.}" --benchmark_min_time=0.05 --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, -v side="$side" -v preset="$preset" '$1 ~ /_median"$/ {
          gsub(/"/, "", $1); sub(/_median$/, "", $1); print preset, side, $1, $4 }' >>"$results"
    done
  done
done
awk '{ key = $1 " " $3; if (!((key, $2) in low) || $4 < low[key, $2]) low[key, $2] = $4; seen[key] = 1 }
  END { for (k in seen) printf "%-44s before %8.2f now %8.2f\n", k, low[k, "before"], low[k, "now"] }' \
  "$results" | sort

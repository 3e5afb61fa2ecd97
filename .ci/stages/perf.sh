#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# Benchmarks: a short smoke run, and the instruction budgets under callgrind, with g++ and with
# clang (the device's compiler), each against its own column of docs/performance.md: the testing
# archive's every export, and the shipped library's queries.
set -euo pipefail
scripts/setup.sh
for preset in bench bench-clang; do
  cmake --preset $preset >/dev/null
  cmake --build --preset $preset
  build/$preset/bench/display_pp_bench --benchmark_min_time=0.01 >/dev/null
done
scripts/instruction-counts.sh gcc
scripts/instruction-counts.sh clang
# The shipped library's queries, as a client linked against libdisplay_pp.so meets them.
COUNTS=shipped scripts/instruction-counts.sh gcc
COUNTS=shipped scripts/instruction-counts.sh clang

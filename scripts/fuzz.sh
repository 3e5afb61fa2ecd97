#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Builds the libFuzzer targets (clang, ASan+UBSan) and runs each for a fixed time on its seed
# corpus, all targets at once. New inputs go to a scratch folder, so the committed corpus stays
# as it is; a finding fails the run and is kept as build/<preset>/findings/<target>-crash-*.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET ...]   (default: 30 seconds, all targets)
# FUZZ_PRESET=fuzz-intsan also puts the library's objects under the integer sanitizer.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-30}
[ $# -gt 0 ] && shift
targets=${*:-caps_node split_node pa_v1 pa_v2 memcolor property}
scripts/setup.sh libclang-rt-14-dev
preset=${FUZZ_PRESET:-fuzz}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
findings=build/$preset/findings
mkdir -p "$findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The targets run side by side, one process each: the time per target stays what was asked, and
# the stage takes about that time once, not once per target.
for target in $targets; do
  mkdir -p "$scratch/$target"
  build/"$preset"/fuzz/fuzz_"$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/$target"- "$scratch/$target" fuzz/corpus/"$target" \
    >"$scratch/$target.log" 2>&1 &
  echo "$!" >"$scratch/$target.pid"
done
status=0
for target in $targets; do
  echo "fuzz_$target: $seconds s"
  if ! wait "$(cat "$scratch/$target.pid")"; then
    tail -n 60 "$scratch/$target.log"
    echo "fuzz_$target found a fault"
    status=1
    continue
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$scratch/$target.log"
done
exit "$status"

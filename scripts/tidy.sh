#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# clang-tidy over src/, host_store/ and tools/ with the checked-in .clang-tidy, from a build's
# compile database (default: the clang preset's, configured here); any finding fails.
# A file built into two targets (the host store's table) is checked once, from its first compile
# command: clang-tidy 14 carries analyser state from one command of a file to the next.
# Usage: scripts/tidy.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/clang}
if [ "$build" = build/clang ]; then
  cmake --preset clang >/dev/null  # (re)configured, so the database matches the tree
fi
# The sources include one generated header.
cmake --build "$build" --target display_pp_example_device_header >/dev/null
root=$(pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sources='select(.file | startswith($root + "/src/") or startswith($root + "/host_store/") or startswith($root + "/tools/"))'
jq --arg root "$root" "[.[] | $sources] | unique_by(.file)" \
  "$build/compile_commands.json" >"$tmp/compile_commands.json"
files=$(jq -r '.[].file' "$tmp/compile_commands.json")
echo "clang-tidy: $(echo "$files" | wc -l) files"
status=0
# shellcheck disable=SC2086
run-clang-tidy -p "$tmp" -quiet $files >"$tmp/tidy.log" 2>&1 || status=1
if grep -qE '(error|warning): ' "$tmp/tidy.log"; then
  grep -E -A3 '(error|warning): ' "$tmp/tidy.log"
  status=1
fi
[ $status -eq 0 ] && echo "clang-tidy: no findings"
exit $status

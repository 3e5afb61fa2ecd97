#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# clang-tidy over src/ and tools/ with the checked-in .clang-tidy, from a build's compile
# database (default: the clang preset's, configured here); any finding fails.
# The library's seam files are compiled twice (as shipped, and with DISPLAY_PP_TEST_HOOKS), and
# clang-tidy 14 carries analyser state from one compile command of a file to the next, which
# gives false findings: each variant is therefore checked from its own database.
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
mkdir "$tmp/shipped" "$tmp/hooks"
sources='select(.file | startswith($root + "/src/") or startswith($root + "/tools/"))'
jq --arg root "$root" "[.[] | $sources | select(.command | contains(\"DISPLAY_PP_TEST_HOOKS\") | not)]" \
  "$build/compile_commands.json" >"$tmp/shipped/compile_commands.json"
jq --arg root "$root" "[.[] | $sources | select(.command | contains(\"DISPLAY_PP_TEST_HOOKS\"))]" \
  "$build/compile_commands.json" >"$tmp/hooks/compile_commands.json"
status=0
for variant in shipped hooks; do
  files=$(jq -r '.[].file' "$tmp/$variant/compile_commands.json" | sort -u)
  echo "clang-tidy ($variant): $(echo "$files" | wc -l) files"
  # shellcheck disable=SC2086
  run-clang-tidy -p "$tmp/$variant" -quiet $files >"$tmp/$variant.log" 2>&1 || status=1
  if grep -qE '(error|warning): ' "$tmp/$variant.log"; then
    grep -E -A3 '(error|warning): ' "$tmp/$variant.log"
    status=1
  fi
done
[ $status -eq 0 ] && echo "clang-tidy: no findings"
exit $status

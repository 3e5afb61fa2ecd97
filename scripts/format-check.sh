#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Fails on any C or C++ file of the project that clang-format (with the checked-in .clang-format)
# would change. Fix with: clang-format -i FILE ...
set -eu
cd "$(dirname "$0")/.."
files=$(git ls-files '*.c' '*.h' '*.cpp')
# shellcheck disable=SC2086
clang-format --dry-run -Werror $files
echo "clang-format: $(echo "$files" | wc -l) files formatted"

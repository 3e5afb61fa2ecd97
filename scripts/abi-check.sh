#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Compares the built library's ABI (exported functions and the records they take, as abidw
# reads them from the debug information) with the committed baseline abi/libdisplay_pp.abi.
# Any difference fails: a change to an export or a record must be made on purpose, by
# rewriting the baseline with --update and committing it.
# Usage: scripts/abi-check.sh [--update] [LIBRARY]   (default: the release preset's)
set -eu
cd "$(dirname "$0")/.."
update=0
if [ "${1:-}" = --update ]; then
  update=1
  shift
fi
lib=${1:-build/release/src/libdisplay_pp.so}
baseline=abi/libdisplay_pp.abi
if [ $update = 1 ]; then
  abidw --headers-dir include --drop-private-types --no-corpus-path --no-comp-dir-path --out-file "$baseline" "$lib"
  echo "wrote $baseline"
  exit 0
fi
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
abidw --headers-dir include --drop-private-types --no-corpus-path --no-comp-dir-path --out-file "$tmp" "$lib"
if ! abidiff --no-added-syms "$baseline" "$tmp"; then
  echo "the ABI differs from $baseline (rewrite it with scripts/abi-check.sh --update if meant)"
  exit 1
fi
echo "ABI: as in $baseline"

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
# The ABI as abidw reads it, with the checkout's own folder taken out of the source paths, so that
# the baseline holds no path of the machine it was made on.
abi() {
  abidw --headers-dir include --drop-private-types --no-corpus-path --no-comp-dir-path "$lib" |
    sed "s|path='$(pwd)/|path='|g"
}
if [ $update = 1 ]; then
  abi >"$baseline"
  echo "wrote $baseline"
  exit 0
fi
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
abi >"$tmp"
if ! abidiff --no-added-syms "$baseline" "$tmp"; then
  echo "the ABI differs from $baseline (rewrite it with scripts/abi-check.sh --update if meant)"
  exit 1
fi
echo "ABI: as in $baseline"

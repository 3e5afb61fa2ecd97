#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# 64-bit and 32-bit ARM: the whole suite, cross-built, under qemu-user. The packages go in one
# architecture at a time (apt takes one lock); then both builds and suites run at once, since
# a suite under qemu spends most of its time on its few slowest tests.
set -euo pipefail
for arch in arm64 armhf; do CROSS_SETUP_ONLY=1 scripts/cross-test.sh "$arch"; done
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
for arch in arm64 armhf; do
  scripts/cross-test.sh "$arch" >"$logs/$arch" 2>&1 &
  echo "$!" >"$logs/$arch.pid"
done
status=0
for arch in arm64 armhf; do
  if wait "$(cat "$logs/$arch.pid")"; then result=passed; else result=FAILED; status=1; fi
  echo "--- $arch: $result"
  if [ "$result" = passed ]; then tail -n 3 "$logs/$arch"; else tail -n 80 "$logs/$arch"; fi
done
exit "$status"

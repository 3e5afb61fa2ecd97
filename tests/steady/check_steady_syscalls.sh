#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# A million rounds of every steady-state call must add no system call to a run that makes none:
# compares strace's per-call counts of a 0-iteration and a 1,000,000-iteration run.
# Usage: check_steady_syscalls.sh STEADY_STATE_LOOP EXAMPLE_DEVICE_DIR
set -eu
loop=$1
example=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../support/header_facts.sh"
mkdir -p "$tmp/sysfs/$caps_folder"
cp "$example/$caps_leaf" "$tmp/sysfs/$caps_leaf"

counts() {
  strace -f -c -o "$tmp/trace.$1" "$loop" "$tmp/sysfs" "$1" >/dev/null
  # "% time seconds usecs/call calls [errors] syscall": keep "syscall calls", total included.
  awk '/^-/ { table = 1; next } table && NF >= 5 { print $NF, $4 }' "$tmp/trace.$1" | sort
}
counts 0 >"$tmp/idle"
counts 1000000 >"$tmp/busy"
if ! diff -u "$tmp/idle" "$tmp/busy"; then
  echo "the steady-state loop made system calls (above: syscall, calls)"
  exit 1
fi
echo "a million rounds of steady-state calls: no system call added ($(grep total "$tmp/busy"))"

#!/bin/sh
# Fails when the shipped shared library carries any of the internal archive's test hooks: the
# dpp_internal_* entry points, or the globals behind them (the movable node root, the log sink,
# the allocation-failure counter). Reads the full symbol table, hidden symbols included, so the
# library must be unstripped. NM names the nm of the target (cross builds).
# Usage: check_no_test_hooks.sh LIBRARY
set -eu
lib=$1
symbols=$("${NM:-nm}" -C "$lib")
[ -n "$symbols" ] || { echo "$lib has no symbol table to check (stripped?)"; exit 1; }
# A sanity check that the table holds the library's own hidden symbols at all.
printf '%s\n' "$symbols" | grep -q 'dpp::caps::read_hw_caps' || {
  echo "$lib: the hidden symbols are missing, so the check would prove nothing"
  exit 1
}
hooks=$(printf '%s\n' "$symbols" | grep -E 'dpp_internal_|g_sysfs_root|g_log_sink|g_failing_allocations|allocation_should_fail' || true)
if [ -n "$hooks" ]; then
  echo "the shipped library carries test hooks:"
  printf '%s\n' "$hooks"
  exit 1
fi
echo "no test hooks in $lib"

#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Runs a test binary under valgrind and fails on any memory error, any leak, and any file
# descriptor still open at exit that the process opened itself (descriptors inherited from the
# parent are not the program's). CTest's memcheck mode would not do: it counts no descriptor left
# open as a defect. Usage: valgrind-check.sh BINARY [ARGS...]
set -u
log=$(mktemp)
out=$(mktemp)
trap 'rm -f "$log" "$out"' EXIT
# Children a test forks (to run a call under an alarm) end with _exit: what they hold then is
# the parent's, and reported in the parent, so only the parent is checked.
valgrind --child-silent-after-fork=yes --leak-check=full --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
  --track-fds=yes --error-exitcode=1 --log-file="$log" "$@" </dev/null >"$out" 2>&1
status=$?
grep -E 'ERROR SUMMARY|FILE DESCRIPTORS|definitely lost|in use at exit' "$log"
# Each open descriptor is reported with either "<inherited from parent>" or where it was opened.
leaked=$(awk '/Open (file descriptor|AF_)/ { pending = $0; next }
              pending != "" { if ($0 !~ /inherited from parent/) print pending; pending = "" }' "$log")
if [ -n "$leaked" ]; then
  echo "descriptors left open:"
  echo "$leaked"
  cat "$log"
  status=1
fi
[ $status -eq 0 ] || { tail -n 40 "$out"; echo "valgrind found a fault in $1"; grep -A20 -E 'Invalid|uninitialised|lost in loss' "$log" | head -80; }
exit $status

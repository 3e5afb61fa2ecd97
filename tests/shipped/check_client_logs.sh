#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Runs the C example client against the real node paths of a host without a display driver and
# checks that the shipped library's failures reach the Android log (stderr on a host) in order.
set -eu
client=$1
. "$(dirname "$0")/../support/header_facts.sh"
if [ -e "$caps_node" ]; then
  echo "this machine has a capability node; nothing to check"
  exit 0
fi
err=$(mktemp)
trap 'rm -f "$err"' EXIT
out=$("$client" 2>"$err")
printf '%s\n' "$out"
cat "$err"
status=0
printf '%s\n' "$out" | grep -q '^hardware revision *failed$' || {
  echo "the revision failure is not shown"
  status=1
}
# liblog's host logger prints "TAG P MM-DD HH:MM:SS PID TID message".
got=$(sed -n "s/^$log_tag E [0-9-]* [0-9:]* *[0-9]* *[0-9]* //p" "$err" | head -n 2)
want='Opening GRX Capabilities SysFs failed!
Getting HW revision failed'
[ "$got" = "$want" ] || {
  echo "unexpected log lines: $got"
  status=1
}
exit $status

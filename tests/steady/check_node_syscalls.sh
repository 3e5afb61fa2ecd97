#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# A capability read or a right-split query whose node fits the first read is three system calls:
# open (close-on-exec), read, close, and nothing else (no status query). A node larger than the
# line buffer takes one read per buffer's worth, less the part of a line carried over, plus the
# one that finds the end.
# Usage: check_node_syscalls.sh NODE_READ_PROBE EXAMPLE_DEVICE_DIR
set -eu
probe=$1
example=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../support/header_facts.sh"
mkdir -p "$tmp/sysfs/$caps_folder"
status=0

check() {  # check NAME caps|split NODE MAX_READS: traces one read of the node just written
  strace -f -o "$tmp/trace" "$probe" "$tmp/sysfs" "$2" >/dev/null
  # The system calls between the two getppid markers, whole and by name.
  sed -n '/getppid()/,/getppid()/p' "$tmp/trace" | sed '1d;$d' | sed -E 's/^[0-9]+ +//' \
    >"$tmp/whole"
  sed -E 's/\(.*//' "$tmp/whole" >"$tmp/calls"
  size=$(wc -c <"$3")
  summary=$(sort "$tmp/calls" | uniq -c | awk '{ printf "%s %s, ", $2, $1 }')
  echo "$1 (${size} bytes): ${summary%, }"
  # The node is opened close-on-exec: a child started meanwhile by another thread of a display
  # service must not inherit it.
  if grep -E '^(open|openat)\(' "$tmp/whole" | grep -qv 'O_CLOEXEC'; then
    echo "$1: the node is opened without O_CLOEXEC:"
    grep -E '^(open|openat)\(' "$tmp/whole"
    status=1
  fi
  awk -v max_reads="$4" -v name="$1" '
    /^(open|openat)$/ { opens++; next }
    /^read$/ { reads++; next }
    /^close$/ { closes++; next }
    { print name ": unexpected system call " $0; bad = 1 }
    END {
      if (opens != 1 || closes != 1) { print name ": " opens + 0 " opens, " closes + 0 " closes"; bad = 1 }
      if (reads < 1 || reads > max_reads) { print name ": " reads + 0 " reads, at most " max_reads; bad = 1 }
      exit bad
    }' "$tmp/calls" || status=1
}

cp "$example/$caps_leaf" "$tmp/sysfs/$caps_leaf"
cp "$example/$split_leaf" "$tmp/sysfs/$split_leaf"
check "capability read" caps "$tmp/sysfs/$caps_leaf" 1
check "right split query" split "$tmp/sysfs/$split_leaf" 1

# 300 lines of 45 bytes before the revision, and no width line, so the node is read to its end:
# each read takes at least 4095 bytes less the part line carried over (under 100 bytes).
{ i=0; while [ $i -lt 300 ]; do echo "vendor_line_$i=abcdefghijklmnopqrstuvwxyz"; i=$((i + 1)); done
  echo "hw_rev=268632064"; } >"$tmp/sysfs/$caps_leaf"
size=$(wc -c <"$tmp/sysfs/$caps_leaf")
check "capability read, long node" caps "$tmp/sysfs/$caps_leaf" $(( (size + 3994) / 3995 + 1 ))
exit $status

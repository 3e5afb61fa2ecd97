#!/bin/sh
# One capability read and one right-split query each make at most: one open (close-on-exec), one
# status query, the reads the content needs (one per 4096 bytes, and one that finds the end),
# and one close.
# Usage: check_node_syscalls.sh NODE_READ_PROBE
set -eu
probe=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/sysfs/grx"
status=0

check() {  # check NAME MODE: traces one read of the node just written
  strace -f -o "$tmp/trace" "$probe" "$tmp/sysfs" "$2" >/dev/null
  # The system calls between the two getppid markers, whole and by name.
  sed -n '/getppid()/,/getppid()/p' "$tmp/trace" | sed '1d;$d' | sed -E 's/^[0-9]+ +//' \
    >"$tmp/whole"
  sed -E 's/\(.*//' "$tmp/whole" >"$tmp/calls"
  # The node is opened close-on-exec: a child started meanwhile by another thread of a display
  # service must not inherit it.
  if grep -E '^(open|openat)\(' "$tmp/whole" | grep -qv 'O_CLOEXEC'; then
    echo "$1: the node is opened without O_CLOEXEC:"
    grep -E '^(open|openat)\(' "$tmp/whole"
    status=1
  fi
  size=$(wc -c <"$3")
  max_reads=$((size / 4096 + 2))
  summary=$(sort "$tmp/calls" | uniq -c | awk '{ printf "%s %s, ", $2, $1 }')
  echo "$1 (${size} bytes): ${summary% , }"
  awk -v max_reads="$max_reads" -v name="$1" '
    /^(open|openat)$/ { opens++; next }
    /^(fstat|newfstatat|statx)$/ { stats++; next }
    /^read$/ { reads++; next }
    /^close$/ { closes++; next }
    { print name ": unexpected system call " $0; bad = 1 }
    END {
      if (opens != 1 || closes != 1) { print name ": " opens + 0 " opens, " closes + 0 " closes"; bad = 1 }
      if (stats > 1) { print name ": " stats " status queries"; bad = 1 }
      if (reads > max_reads) { print name ": " reads " reads, at most " max_reads; bad = 1 }
      exit bad
    }' "$tmp/calls" || status=1
}

printf 'hw_rev=268632064\nmax_mixer_width=2560\n' >"$tmp/sysfs/grx/caps"
printf '0 1080\n' >"$tmp/sysfs/kvx_fb_split"
check "capability read" caps "$tmp/sysfs/grx/caps"
check "right split query" split "$tmp/sysfs/kvx_fb_split"

# A node larger than one buffer needs more reads, and no more than it needs.
{ i=0; while [ $i -lt 300 ]; do echo "vendor_line_$i=abcdefghijklmnopqrstuvwxyz"; i=$((i + 1)); done
  echo "hw_rev=268632064"; } >"$tmp/sysfs/grx/caps"
check "capability read, long node" caps "$tmp/sysfs/grx/caps"
exit $status

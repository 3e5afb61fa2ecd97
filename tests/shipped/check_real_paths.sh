#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The shipped library on the driver's real node paths: in a private mount namespace a tmpfs
# covers /sys/class, fixture nodes are written at the header's node paths, and the C example
# client, linked against the shipped
# libdisplay_pp.so, must report exactly what they hold. Needs root (unshare -m); where the
# namespace can't be made it says so, and fails under CI (CI=true) or skips (status 77).
# Usage: check_real_paths.sh CAPS_CLIENT
set -eu
client=$1
helpers=$(cd "$(dirname "$0")" && pwd)
. "$helpers/../support/header_facts.sh"
# The fixture nodes: a revision below PA v2 with a right split.
caps_text='vendor=1\nhw_rev=268566528\nmax_mixer_width=3840\n'
split_text='540 1380\n'

if ! unshare -m true 2>/dev/null; then
  echo "cannot make a private mount namespace here (unshare -m needs root)"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi

trace=$(mktemp)
trap 'rm -f "$trace"' EXIT
# strace, where there is one, also shows how the nodes were opened.
tracer=""
if command -v strace >/dev/null; then
  tracer="strace -f -qq -o $trace -e trace=open,openat"
  # LeakSanitizer can't run under ptrace; the leak checks run elsewhere.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi
# fixture: the inline script that lays the nodes out, with the node paths and texts as $1..$4.
fixture='mount -t tmpfs display_pp_test /sys/class
  mkdir -p "${1%/*}"
  printf "$3" >"$1"
  printf "$4" >"$2"'
out=$(unshare -m sh -eu -c "$fixture"'
  exec $5 "$6"' sh "$caps_node" "$split_node" "$caps_text" "$split_text" "$tracer" "$client" 2>&1)
printf '%s\n' "$out"

status=0
expect() {  # expect LINE: the client printed exactly this line
  printf '%s\n' "$out" | grep -qxF "$1" || { echo "missing: $1"; status=1; }
}
expect "hardware revision      0x10020000 (268566528)"
expect "max mixer width        3840"
expect "right split            1"
expect "PA v2                  0"

if [ -n "$tracer" ]; then
  # Both nodes opened, each close-on-exec: no child of a display service may inherit them.
  for node in "$caps_node" "$split_node"; do
    opens=$(grep -F "\"$node\"" "$trace" || true)
    if [ -z "$opens" ]; then
      echo "$node was never opened"
      status=1
    elif printf '%s\n' "$opens" | grep -qv O_CLOEXEC; then
      echo "$node opened without O_CLOEXEC:"
      printf '%s\n' "$opens"
      status=1
    fi
  done
fi
# Nodes that never end or never answer, at the real paths: a FIFO, /dev/zero and a file another
# process keeps appending to, at either node. The client must finish (within 10 s, where one
# read took forever before) with the revision or the split read as failed.
hostile() {  # hostile NODE_PATH KIND EXPECTED_LINE
  got=$(timeout 10 unshare -m sh -eu -c "$fixture"'
    . "$8"
    hostile_node "$5" "$6" hw_rev=268566528
    exec "$7"' sh "$caps_node" "$split_node" "$caps_text" "$split_text" "$1" "$2" "$client" \
    "$helpers/../support/hostile_node.sh" 2>/dev/null) || true
  printf '%s\n' "$got" | grep -qxF "$3" || {
    echo "$2 at $1: missing \"$3\" in:"
    printf '%s\n' "$got"
    status=1
  }
}
for kind in fifo zero growing; do
  hostile "$caps_node" "$kind" "hardware revision      failed"
  hostile "$split_node" "$kind" "right split            0"
done

exit $status

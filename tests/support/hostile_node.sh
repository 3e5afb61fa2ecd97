# SPDX-License-Identifier: Apache-2.0
# Sourced by the checks that put a node in the driver's place that never ends or never answers.
# hostile_node PATH KIND FIRST_LINE makes PATH
#   fifo     a FIFO with no writer;
#   zero     a link to /dev/zero;
#   growing  a file holding FIRST_LINE that a background process keeps appending to (up to
#            256 MiB), already past the reader's bounds (8 MiB) when this returns; $! is that
#            process, for the caller to stop.
hostile_node() {
  rm -f "$1"
  case $2 in
    fifo) mkfifo "$1" ;;
    zero) ln -s /dev/zero "$1" ;;
    growing)
      printf '%s\n' "$3" >"$1"
      (ulimit -f 524288; exec yes x >>"$1") 2>/dev/null &
      tries=0
      while [ "$(stat -c %s "$1")" -lt 8388608 ] && [ $tries -lt 100 ]; do
        sleep 0.05
        tries=$((tries + 1))
      done ;;
  esac
}

#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Instructions per call of each export, counted by callgrind (repeatable from run to run): the
# export's inclusive cost in each case's dump divided by the calls. Where the export reads a
# property, the platform store's own share (property_get) is shown apart, and the library's share
# is what is left.
#
# The device builds with clang and the host's default compiler is g++, so each compiler has its
# own figures and budgets: a case's budget is the "g++ budget" or "clang budget" column of its
# row in docs/performance.md. A budget is the margin rule over the row's "now" figure, the count
# when the row was written: 10% above it, rounded up, and at least 2 instructions above. A case
# over its budget, a case without a row, a row without a case, or a budget that is not the rule
# over its figure fails. A change that moves a figure on purpose updates its row with it.
#
# With COUNTS=shipped it counts the shipped library's queries instead (shipped_query_counts,
# linked against libdisplay_pp.so), against the table whose first heading is "Shipped
# export:case": the client runs on the driver's real node paths, which a private mount namespace
# covers with a tmpfs holding the example device's nodes (root only: elsewhere it says so and
# exits 77, and under CI it fails), and the same binary run natively prints each query's wall
# time.
# Usage: [COUNTS=shipped] instruction-counts.sh [gcc|clang] [BINARY]
#   (default: gcc, and the binary of the compiler's preset: bench or bench-clang)
set -eu
cd "$(dirname "$0")/.."
compiler=${1:-gcc}
case $compiler in
  gcc) column="g++ budget"; preset=bench ;;
  clang) column="clang budget"; preset=bench-clang ;;
  *) echo "usage: $0 [gcc|clang] [BINARY]" >&2; exit 2 ;;
esac
counts=${COUNTS:-testing}
case $counts in
  testing) heading="Export:case"; binary=${2:-build/$preset/bench/instruction_counts} ;;
  shipped) heading="Shipped export:case"; binary=${2:-build/$preset/bench/shipped_query_counts} ;;
  *) echo "COUNTS is testing or shipped, not $counts" >&2; exit 2 ;;
esac
budgets_doc=docs/performance.md
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# run COMMAND...: the counter as this mode runs it. The shipped library reads the driver's real
# nodes, so they are laid out in a private mount namespace first.
run() { "$@"; }
if [ "$counts" = shipped ]; then
  header_include=include
  . tests/support/header_facts.sh
  example=examples/devices/rev-10030000-split
  if ! unshare -m true 2>/dev/null; then
    echo "cannot make a private mount namespace here (unshare -m needs root)"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
  run() {
    unshare -m sh -eu -c 'mount -t tmpfs display_pp_counts /sys/class
      mkdir -p "${1%/*}"
      cp "$3" "$1"
      cp "$4" "$2"
      shift 4
      exec "$@"' sh "$caps_node" "$split_node" "$example/$caps_leaf" "$example/$split_leaf" "$@"
  }
fi

# The budget column is found by its heading, in the table whose first heading is $heading;
# each "| `export:case` | ... |" row then gives the case and its budget.
awk -F'|' -v want="$column" -v heading="$heading" '
  function trim(s) { gsub(/^ +| +$/, "", s); return s }
  /^\|/ && trim($2) != heading && $2 !~ /^ `/ && $2 !~ /^-/ { col = 0 }
  trim($2) == heading {
    col = 0; now = 0
    for (i = 2; i < NF; i++) {
      if (trim($i) == want) col = i
      if (trim($i) == want) now = i - 1  # the "now" figure sits just before its budget
    }
    next
  }
  col && $2 ~ /^ `[a-z0-9_]+:[a-z0-9_]+` $/ {
    name = trim($2); gsub(/`/, "", name); print name, trim($col), trim($now)
  }' "$budgets_doc" >"$tmp/budgets"
[ -s "$tmp/budgets" ] || { echo "no \"$column\" rows found in $budgets_doc"; exit 1; }
status=0
# The margin rule: ceil(1.1 * now), and at least now + 2.
while read -r name budget now; do
  rule=$(( (now * 11 + 9) / 10 ))
  [ "$rule" -ge $((now + 2)) ] || rule=$((now + 2))
  if [ "$budget" != "$rule" ]; then
    echo "$name: budget $budget is not the margin rule over its figure $now ($rule)"
    status=1
  fi
done <"$tmp/budgets"

calls=$(run valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.out" "$binary" 2>"$tmp/log" |
  sed -n 's/^calls per case: //p')
[ -n "$calls" ] || { cat "$tmp/log"; exit 1; }

# The inclusive cost of function $2 in the annotated dump $1, or nothing.
inclusive() {
  awk -v f="$2" '$0 ~ ":" f " " || $0 ~ ":" f "$" { gsub(/,/, "", $1); print $1; exit }' "$1"
}

: >"$tmp/seen"
echo "$compiler: $binary"
printf '%-58s %6s %8s %6s\n' "export:case" instr "library" budget
for dump in $(ls "$tmp"/cg.out.* | awk -F. '{ print $NF, $0 }' | sort -n | cut -d' ' -f2); do
  name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
  [ -n "$name" ] || continue
  echo "$name" >>"$tmp/seen"
  callgrind_annotate --inclusive=yes --threshold=100 "$dump" >"$tmp/annotated" 2>/dev/null
  total=$(inclusive "$tmp/annotated" "${name%%:*}")
  [ -n "$total" ] || { echo "$name: no cost found for ${name%%:*}"; status=1; continue; }
  per_call=$(( (total + calls / 2) / calls ))
  store=$(inclusive "$tmp/annotated" property_get)
  library=-
  [ -n "$store" ] && library=$(( (total - store + calls / 2) / calls ))
  budget=$(awk -v n="$name" '$1 == n { print $2 }' "$tmp/budgets")
  printf '%-58s %6s %8s %6s\n' "$name" "$per_call" "$library" "${budget:--}"
  if [ -z "$budget" ]; then
    echo "  no budget row in $budgets_doc"
    status=1
  elif [ "$per_call" -gt "$budget" ]; then
    echo "  over budget"
    status=1
  fi
done
for name in $(cut -d' ' -f1 "$tmp/budgets"); do
  grep -qxF "$name" "$tmp/seen" || { echo "$name: a budget row without a measured case"; status=1; }
done
if [ "$counts" = shipped ]; then
  echo "wall time per call, natively (the lowest of its rounds):"
  run "$binary" | grep ' ns$' | sed 's/^/  /'
fi
exit $status

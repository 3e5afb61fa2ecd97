#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Instructions per call of each export, counted by callgrind (repeatable from run to run): the
# export's inclusive cost in each case's dump divided by the calls. Where the export reads a
# property, the platform store's own share (property_get) is shown apart, and the library's share
# is what is left.
#
# Each case's budget is the last column of its row in docs/performance.md, about 10% above the
# figure measured when the row was written: a case over its budget, a case without a row, or a
# row without a case fails. A change that moves a figure on purpose updates its row with it.
# Usage: instruction-counts.sh [INSTRUCTION_COUNTS_BINARY]   (default: the bench preset's)
set -eu
cd "$(dirname "$0")/.."
binary=${1:-build/bench/bench/instruction_counts}
budgets_doc=docs/performance.md
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# "| `export:case` | figure | ... | budget |" rows of the document: the case and its budget.
sed -n 's/^| `\([a-z0-9_]*:[a-z0-9_]*\)` |.*| *\([0-9][0-9]*\) *|$/\1 \2/p' "$budgets_doc" \
  >"$tmp/budgets"
[ -s "$tmp/budgets" ] || { echo "no budget rows found in $budgets_doc"; exit 1; }

calls=$(valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.out" "$binary" 2>"$tmp/log" |
  sed -n 's/^calls per case: //p')
[ -n "$calls" ] || { cat "$tmp/log"; exit 1; }

# The inclusive cost of function $2 in the annotated dump $1, or nothing.
inclusive() {
  awk -v f="$2" '$0 ~ ":" f " " || $0 ~ ":" f "$" { gsub(/,/, "", $1); print $1; exit }' "$1"
}

status=0
: >"$tmp/seen"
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
exit $status

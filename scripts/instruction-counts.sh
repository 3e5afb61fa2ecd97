#!/bin/sh
# Instructions per call of each export, counted by callgrind (repeatable from run to run): the
# export's inclusive cost in each case's dump divided by the calls. Budgets: at most 150 for a
# conversion, at most 15 for a cached getter; over budget fails.
# Usage: instruction-counts.sh [INSTRUCTION_COUNTS_BINARY]   (default: the bench preset's)
set -eu
cd "$(dirname "$0")/.."
binary=${1:-build/bench/bench/instruction_counts}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
calls=$(valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.out" "$binary" 2>"$tmp/log" |
  sed -n 's/^calls per case: //p')
[ -n "$calls" ] || { cat "$tmp/log"; exit 1; }
status=0
printf '%-58s %6s %6s\n' "export:case" instr budget
for dump in $(ls "$tmp"/cg.out.* | awk -F. '{ print $NF, $0 }' | sort -n | cut -d' ' -f2); do
  name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
  [ -n "$name" ] || continue
  function=${name%%:*}
  total=$(callgrind_annotate --inclusive=yes --threshold=100 "$dump" 2>/dev/null |
    awk -v f="$function" '$0 ~ ":" f " " || $0 ~ ":" f "$" { gsub(/,/, "", $1); print $1; exit }')
  [ -n "$total" ] || { echo "$name: no cost found for $function"; status=1; continue; }
  per_call=$(( (total + calls / 2) / calls ))
  case $name in
    *:cached) budget=15 ;;
    *_range:*) budget=- ;;
    *) budget=150 ;;
  esac
  printf '%-58s %6s %6s\n' "$name" "$per_call" "$budget"
  if [ "$budget" != - ] && [ "$per_call" -gt "$budget" ]; then
    echo "  over budget"
    status=1
  fi
done
exit $status

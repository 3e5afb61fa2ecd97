#!/bin/sh
# Fails when the shared library's dynamic symbol table defines anything but the committed list
# of exports, or misses one of them. NM names the nm of the target (cross builds).
set -eu
lib=$1
expected=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Defined dynamic symbols, without their version suffix; the version node itself is type A.
"${NM:-nm}" -D --defined-only "$lib" | awk '$2 != "A" { sub(/@.*/, "", $3); print $3 }' | sort >"$tmp/actual"
sort "$expected" >"$tmp/expected"
status=0
for name in $(comm -23 "$tmp/actual" "$tmp/expected"); do
  echo "unknown symbol exported: $name"
  status=1
done
for name in $(comm -13 "$tmp/actual" "$tmp/expected"); do
  echo "missing symbol: $name"
  status=1
done
[ $status -eq 0 ] && echo "exports: $(wc -l <"$tmp/actual") symbols, as listed"
exit $status

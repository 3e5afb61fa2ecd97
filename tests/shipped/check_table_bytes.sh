#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The scale tables' size that docs/performance.md states ("N bytes in all") is the size the
# shipped library's read-only tables take: every dpp::pa and dpp::memcolor table, named k...Of
# (a native setting to a register value) or k...Native (a register byte to a native setting).
# NM names the target's nm (cross builds).
# Usage: check_table_bytes.sh LIBRARY PERFORMANCE_MD
set -eu
lib=$1
doc=$2
bytes=0
tables=0
for size in $("${NM:-nm}" -S -C "$lib" |
  awk '$3 ~ /^[rR]$/ && $4 ~ /^dpp::(pa|memcolor)::/ && $NF ~ /::k[A-Za-z]*(Of|Native)$/ { print $2 }'); do
  bytes=$((bytes + 0x$size))
  tables=$((tables + 1))
done
[ "$tables" -gt 0 ] || { echo "$lib: no scale table found"; exit 1; }
stated=$(sed -n 's/.*(\([0-9,]*\) bytes in all).*/\1/p' "$doc" | tr -d ,)
[ -n "$stated" ] || { echo "$doc states no \"(N bytes in all)\""; exit 1; }
if [ "$stated" != "$bytes" ]; then
  echo "$doc says the scale tables take $stated bytes; the $tables tables of $lib take $bytes"
  exit 1
fi
echo "$tables scale tables, $bytes bytes, as $doc says"

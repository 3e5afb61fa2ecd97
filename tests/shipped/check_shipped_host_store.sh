#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The installed host property store exports exactly its interface (property_get, property_set,
# unversioned, as the library imports them on a device) and none of the tests' switches; it
# imports nothing but the C library's symbols; it is linked with -z relro -z now. NM and READELF
# name the target's tools (cross builds).
# Usage: check_shipped_host_store.sh LIBRARY
set -eu
. "$(dirname "$0")/sanitizer_runtime.sh"
. "$(dirname "$0")/elf_hardening.sh"
lib=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"${NM:-nm}" "$lib" >"$tmp/symbols"
status=0
exported=$(awk 'NF == 3 && $2 ~ /^[TDBRVWi]$/ { print $3 }' "$tmp/symbols" | sort | tr '\n' ' ')
[ "$exported" = "property_get property_set " ] || { echo "exports: $exported"; status=1; }
if grep -E 'host_property_|g_scribble|g_read_counts' "$tmp/symbols"; then
  echo "the shipped store carries the tests' switches"
  status=1
fi
beyond_libc "$lib" "$tmp/symbols" >"$tmp/imports"
[ -s "$tmp/imports" ] && { echo "imports beyond the C library:" $(cat "$tmp/imports"); status=1; }
hardening=$(unhardened "$lib")
[ -z "$hardening" ] || { echo "$hardening"; status=1; }
[ $status -eq 0 ] && echo "$lib: exports $exported; no switches; C library imports only;" \
  "RELRO, BIND_NOW"
exit $status

#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The installed host property store exports exactly its interface (property_get, property_set,
# unversioned, as the library imports them on a device) and none of the tests' switches; it
# depends on nothing but the C library. NM names the target's nm (cross builds).
# Usage: check_shipped_host_store.sh LIBRARY
set -eu
lib=$1
symbols=$("${NM:-nm}" "$lib")
status=0
exported=$(printf '%s\n' "$symbols" | awk 'NF == 3 && $2 ~ /^[TDBRVWi]$/ { print $3 }' | sort | tr '\n' ' ')
[ "$exported" = "property_get property_set " ] || { echo "exports: $exported"; status=1; }
if printf '%s\n' "$symbols" | grep -E 'host_property_|g_scribble|g_read_counts'; then
  echo "the shipped store carries the tests' switches"
  status=1
fi
imports=$(printf '%s\n' "$symbols" | awk '$1 == "U" && $2 !~ /@GLIBC_[0-9.]+$/ && $2 !~ /^__(asan|ubsan|tsan|lsan|sanitizer)_/ { print $2 }')
[ -z "$imports" ] || { echo "imports beyond the C library: $imports"; status=1; }
[ $status -eq 0 ] && echo "$lib: exports $exported; no switches"
exit $status

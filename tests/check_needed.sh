#!/bin/sh
# Fails when the shared library depends on the C++ runtime or on the unwinder's shared library:
# it must load into any process, C ones included.
set -eu
needed=$(readelf -d "$1" | awk '/\(NEEDED\)/ { gsub(/[][]/, "", $5); print $5 }')
echo "NEEDED:" $needed
for lib in $needed; do
  case $lib in
    libstdc++*|libc++*|libgcc_s*) echo "forbidden dependency: $lib"; exit 1 ;;
  esac
done

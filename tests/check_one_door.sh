#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# One door into the library: code outside src/ sees only the headers under include/. The build
# gives those targets no src/ include folder, so a plain include of a library header fails to
# compile; this catches the ways around it, a path that climbs into src/ or names it.
# Usage: check_one_door.sh REPOSITORY_ROOT
cd "$1" || exit 1
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^">]*/)?(\.\./)*src/' \
  --include='*.c' --include='*.cc' --include='*.cpp' --include='*.h' --include='*.hpp' \
  tools emulation bench fuzz tests examples include 2>/dev/null)
if [ -n "$found" ]; then
  echo "outside src/, these include a header of src/ (use include/ only):"
  echo "$found"
  exit 1
fi
climbs=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"\.\./' \
  --include='*.c' --include='*.cc' --include='*.cpp' --include='*.h' --include='*.hpp' \
  tools emulation bench fuzz tests examples include 2>/dev/null)
if [ -n "$climbs" ]; then
  echo "outside src/, these include through a path that climbs out of their folder:"
  echo "$climbs"
  exit 1
fi

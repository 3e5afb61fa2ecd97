#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# One door into the library: code outside src/ sees only the headers under include/. The build
# gives those targets no src/ include folder, so a plain include of a library header fails to
# compile; this catches the ways around it, a path that names src/ or climbs out of its folder.
# Usage: check_one_door.sh REPOSITORY_ROOT
cd "$1" || exit 1
status=0
# Fails, under the heading $1, on every include outside src/ whose path matches $2.
refuse() {
  found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*$2" \
    --include='*.c' --include='*.cc' --include='*.cpp' --include='*.h' --include='*.hpp' \
    tools emulation bench fuzz tests examples include 2>/dev/null)
  [ -z "$found" ] && return
  echo "outside src/, these include $1:"
  echo "$found"
  status=1
}
refuse "a header of src/ (use include/ only)" '[<"]([^">]*/)?(\.\./)*src/'
refuse "through a path that climbs out of their folder" '"\.\./'
exit $status

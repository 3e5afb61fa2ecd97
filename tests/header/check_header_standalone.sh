#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Every header of include/ compiles on its own wherever a client may include it: a C++
# translation unit without any C++ standard library (as a device module with stl: "none" has
# it), and C11 and C17.
# Usage: check_header_standalone.sh INCLUDE_DIR [CLANG]
set -eu
include=$1
clang=${2:-clang}
status=0
run() {
  header=$1
  shift
  if ! printf '#include "%s"\nint main(void) { return 0; }\n' "$header" |
    "$@" -fsyntax-only -Wall -Wextra -Werror -I"$include" -; then
    echo "$header fails: $*"
    status=1
  fi
}
for header in display_pp.h private/display_pp_testing.h display_pp/host_properties.h \
  private/host_properties_testing.h private/platform_properties.h; do
  run $header "$clang" -x c++ -std=c++17 -nostdinc++
  run $header "$clang" -x c -std=c11 -pedantic
  run $header "$clang" -x c -std=c17 -pedantic
done
# The zone table is for C++ code alone; C clients walk PA_MEM_ZONES.
run private/mem_zones.h "$clang" -x c++ -std=c++17 -nostdinc++
[ $status -eq 0 ] && echo "every header of $include: C++ without a C++ library, C11 and C17"
exit $status

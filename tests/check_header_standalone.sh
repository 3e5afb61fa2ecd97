#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The public header compiles wherever a client may include it: a C++ translation unit without
# any C++ standard library (as a device module with stl: "none" has it), and C11 and C17.
# Usage: check_header_standalone.sh INCLUDE_DIR [CLANG]
set -eu
include=$1
clang=${2:-clang}
status=0
run() {
  if ! printf '#include "display_pp.h"\nint main(void) { return 0; }\n' |
    "$@" -fsyntax-only -Wall -Wextra -Werror -I"$include" -; then
    echo "the header fails: $*"
    status=1
  fi
}
run "$clang" -x c++ -std=c++17 -nostdinc++
run "$clang" -x c -std=c11 -pedantic
run "$clang" -x c -std=c17 -pedantic
[ $status -eq 0 ] && echo "display_pp.h: C++ without a C++ library, C11 and C17"
exit $status

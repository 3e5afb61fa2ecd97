#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# The library under every host build that ships or guards it: ThreadSanitizer on the whole
# suite; the release build with g++ (the whole suite, then valgrind over
# the node readers); clang, warning-free; the library's objects under clang's integer sanitizer,
# as the device build has them; the release library against the committed ABI baseline, and
# the installed package used by a C consumer through pkg-config and through CMake.
set -euo pipefail
scripts/setup.sh
# The presets build with 4 jobs, a laptop's share; CI has the machine to itself.
jobs=$(nproc)
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
TSAN_OPTIONS=halt_on_error=1 ctest --preset tsan

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release
scripts/valgrind-check.sh build/release/tests/caps_tests
scripts/valgrind-check.sh build/release/tests/features_tests

cmake --preset clang >/dev/null
cmake --build --preset clang -j "$jobs"
ctest --preset clang

cmake --preset intsan >/dev/null
cmake --build --preset intsan -j "$jobs"
ctest --preset intsan

scripts/abi-check.sh
scripts/package-check.sh

#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Sets up, builds the debug preset (AddressSanitizer and UndefinedBehaviorSanitizer) and runs the
# whole test suite.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug

#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# Fuzzing: each libFuzzer target briefly with the library's objects under the integer
# sanitizer, then for 30 seconds on its seed corpus under ASan+UBSan (clang).
set -euo pipefail
FUZZ_PRESET=fuzz-intsan scripts/fuzz.sh 10
scripts/fuzz.sh 30

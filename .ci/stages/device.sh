#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# The device build files load into the build system's own code for android arm64 and arm, and
# every module compiles and links as the platform builds it, against the pinned copy of the
# platform's C library. The copy sits beside the checkout as ../shared; a clone made elsewhere
# (a scratch folder) finds it where this machine keeps it, or in DISPLAY_PP_BIONIC.
set -euo pipefail
bionic=${DISPLAY_PP_BIONIC:-}
for candidate in ../shared/platform/bionic /work/shared/platform/bionic; do
  [ -n "$bionic" ] || [ ! -f "$candidate/libc/libc.map.txt" ] || bionic=$candidate
done
scripts/soong-check.sh "${bionic:-../shared/platform/bionic}"

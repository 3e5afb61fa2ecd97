#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# The device build files load into the build system's own code for android arm64 and arm, and
# every module compiles and links as the platform builds it, in both profiles (the oldest
# supported platform and the current one), against the pinned copy of the platform's C library.
# The copy sits beside the checkout as ../shared; DISPLAY_PP_BIONIC names another.
set -euo pipefail
scripts/soong-check.sh "${DISPLAY_PP_BIONIC:-../shared/platform/bionic}"

#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# Every C and C++ file formatted; clang-tidy clean over src/, host_store/ and tools/; the device
# build files formatted as bpfmt formats them, the device check's Go as gofmt does; an SPDX line
# and the licence everywhere.
set -euo pipefail
scripts/setup.sh
scripts/format-check.sh
scripts/tidy.sh
scripts/setup.sh golang-android-soong-dev
unformatted=$(bpfmt -l Android.bp examples/Android.bp platform_standins/platform.bp)
[ -z "$unformatted" ] || { bpfmt -d $unformatted; exit 1; }
# The device check's Go, as gofmt formats it.
unformatted=$(gofmt -l tools/soong-check)
[ -z "$unformatted" ] || { gofmt -d $unformatted; exit 1; }
scripts/licence-check.sh

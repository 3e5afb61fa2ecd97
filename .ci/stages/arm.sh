#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# 64-bit and 32-bit ARM: the whole suite, cross-built, under qemu-user.
set -euo pipefail
scripts/cross-test.sh arm64
scripts/cross-test.sh armhf

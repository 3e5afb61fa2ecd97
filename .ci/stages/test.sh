#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# The README's two commands: the test command (set-up, debug build with ASan+UBSan, whole
# suite), and the run command, whose demo must finish.
set -euo pipefail
scripts/test.sh
scripts/run.sh >/dev/null

#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Sets up, builds the release library and the display-pp tool, and runs display-pp demo: a
# display service's typical request, call by call, on an example device.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
exec build/release/tools/display-pp/display-pp demo

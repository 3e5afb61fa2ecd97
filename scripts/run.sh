#!/bin/sh
# Sets up, builds the release library and runs the example client, which prints what the
# library reports about this machine (failures included; the library's log lines go to stderr).
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
exec build/release/examples/caps_client

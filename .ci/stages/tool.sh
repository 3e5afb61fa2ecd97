#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# The display-pp tool as a user meets it: its cases, its docs and every documented example, and
# the encoding atlas regenerated from the release library (tool_atlas: every table and plot as
# committed, every plot rendered by librsvg).
set -euo pipefail
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release -R '^(tool_|doc_examples|stated_facts|ToolRoundTrip)'

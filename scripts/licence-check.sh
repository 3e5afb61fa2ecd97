#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Fails when a tracked source, script or build file lacks the SPDX line near its top, or when
# the licence text or the device build's licence module is missing. Data files (golden outputs,
# fixture nodes, corpora, the ABI baseline, the generated atlas), Markdown and JSON (which has no
# comments) are exempt.
set -eu
cd "$(dirname "$0")/.."
status=0
[ -f LICENSE ] && grep -q 'Apache License' LICENSE || { echo "LICENSE: no Apache-2.0 text"; status=1; }
grep -q 'license_kinds: \["SPDX-license-identifier-Apache-2.0"\]' Android.bp ||
  { echo "Android.bp: no Apache-2.0 license module"; status=1; }
for file in $(git ls-files); do
  case $file in
    LICENSE | VERSION | *.md | *.json | abi/* | docs/atlas/* | examples/devices/* | fuzz/corpus/* | \
      tests/tool/expected/* | tests/tool/inputs/* | platform_standins/gtest/include/*) continue ;;
  esac
  head -n 3 "$file" | grep -q 'SPDX-License-Identifier: Apache-2.0' || {
    echo "$file: no SPDX-License-Identifier line"
    status=1
  }
done
[ $status -eq 0 ] && echo "licence: LICENSE, Android.bp and an SPDX line in every source"
exit $status

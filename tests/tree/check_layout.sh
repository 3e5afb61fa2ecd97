#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The tree shows the contract: include/ holds what is installed, and the project's own headers
# only under include/private/ (scripts/package-check.sh compares the two with an install); the
# platform's stand-ins sit in platform_standins/, not inside a tool; tests/ holds its suites in
# folders by what they test, with only its CMakeLists.txt at the top.
# Usage: check_layout.sh REPOSITORY_ROOT
cd "$1" || exit 1
status=0
loose=$(find tests -maxdepth 1 -type f ! -name CMakeLists.txt | sort)
if [ -n "$loose" ]; then
  echo "tests/ holds files outside its folders:"
  echo "$loose"
  status=1
fi
internal=$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]private/' include --include='*.h' |
  grep -v '^include/private/' || true)
if [ -n "$internal" ]; then
  echo "installed headers that include the project's private ones:"
  echo "$internal"
  status=1
fi
for standin in android/log.h cutils/properties.h; do
  found=$(find . -path ./build -prune -o -path "*/include/$standin" -print | grep -v '^\./platform_standins/' || true)
  if [ -n "$found" ]; then
    echo "a stand-in for the platform's <$standin> outside platform_standins/: $found"
    status=1
  fi
done
[ -d platform_standins ] || { echo "no platform_standins/"; status=1; }
[ $status -eq 0 ] && echo "layout: include/ installed and private apart, stand-ins apart, tests/ in folders"
exit $status

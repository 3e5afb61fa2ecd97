#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Makes sure the Debian packages the build and tests need are installed. As root it installs
# what is missing; otherwise it prints the exact apt-get line and fails.
# Usage: setup.sh [extra-package ...]
#        setup.sh --only package ...   (just these, for a check that needs nothing else)
set -eu
base="time cmake make g++ gcc clang clang-tidy clang-format binutils libgtest-dev libgmock-dev libbenchmark-dev android-liblog-dev valgrind strace jq python3 python3-jsonschema groff-base pkg-config abigail-tools blueprint-tools gnuplot-nox librsvg2-bin"
if [ "${1:-}" = --only ]; then
  shift
  base=""
fi
packages="$base $*"
missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "missing Debian packages; run:"
  echo "  sudo apt-get update && sudo apt-get install -y$missing"
  exit 1
fi
echo "installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q >/dev/null
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends $missing >/dev/null

#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Builds the library and its whole test suite for 64-bit ARM (arm64) or 32-bit ARM (armhf) with
# Debian's cross compilers and multiarch GoogleTest, and runs the suite under qemu-user.
# Usage: scripts/cross-test.sh arm64|armhf   (CROSS_SETUP_ONLY=1: install what it needs, no more)
set -eu
cd "$(dirname "$0")/.."
case ${1:-} in
  arm64) triplet=aarch64-linux-gnu ;;
  armhf) triplet=arm-linux-gnueabihf ;;
  *) echo "usage: $0 arm64|armhf"; exit 2 ;;
esac
arch=$1
if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "run: sudo dpkg --add-architecture $arch && sudo apt-get update"
    exit 1
  fi
  dpkg --add-architecture "$arch"
  apt-get update -q >/dev/null
fi
scripts/setup.sh "g++-$triplet" qemu-user "libgtest-dev:$arch" "android-liblog-dev:$arch" \
  "libc6-dev:$arch"
[ -n "${CROSS_SETUP_ONLY:-}" ] && exit 0
build=build/cross-$arch
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/$triplet.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
jobs=$(nproc)
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs" --no-tests=error

#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The device build as the platform runs it. Loads Android.bp with the build system's own code
# (Debian's packaged Soong source) for an Android device with arm64 and arm ABIs, fails on any
# parse, dependency or build-action error and on any rule input missing from the tree; then
# compiles every source of every device module to objects with the command line the build
# system generates, against the platform C library's headers, archives and links each module
# with the build system's link rule (lld, --no-undefined, --no-undefined-version,
# --fatal-warnings, the version script) against stub libraries made from the platform's symbol
# maps, and checks what the linked library carries. See tools/soong-check/README.md for what it
# models. Runs from any clean clone.
# Then runs the check's own tests: the table of platform-behaviour cases (each a change to a copy
# of the tree, with the verdict Android 15 and Android 11 give) and the interrupted runs.
# Usage: soong-check.sh [BIONIC_DIR] [extra soong-check flags, e.g. -v]
#        soong-check.sh --build-only    (build the check and stop)
#   BIONIC_DIR: the platform C library (a platform tree's bionic/, or the pinned copy, the
#   default: ../shared/platform/bionic from the project's root)
set -eu
cd "$(dirname "$0")/.."
bionic=../shared/platform/bionic
build_only=
case ${1:-} in
  --build-only) build_only=yes; shift ;;
  -*|'') ;;
  *) bionic=$1; shift ;;
esac
if [ ! -f "$bionic/libc/include/stdlib.h" ] || [ ! -f "$bionic/libc/libc.map.txt" ]; then
  echo "soong-check.sh: no platform C library at $bionic (want its libc/include and libc.map.txt):"
  echo "  pass a platform tree's bionic/ folder, or the pinned copy: soong-check.sh BIONIC_DIR"
  exit 1
fi
bionic=$(cd "$bionic" && pwd)

# What the check uses and nothing else: the build system's Go source and Go, the compiler, the
# linker and LLVM's tools, the C++ library's headers, the fuzzers' FuzzedDataProvider.h
# (libclang-rt-19-dev), googletest's sources.
# The host's clang 14 only for the check's own test of its warning table.
scripts/setup.sh --only golang-go golang-android-soong-dev golang-github-google-blueprint-dev \
  golang-github-golang-protobuf-1-5-dev clang-19 lld-19 llvm-19 libc++-19-dev libc++abi-19-dev \
  libclang-rt-19-dev googletest clang-14

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP  # through the EXIT trap

# GOPATH mode: the packaged sources live in /usr/share/gocode and have no module files.
# Go's build cache outside the run's folder, where the next run finds it: the check's binary is
# built from the same sources every time.
# Its work folder inside the run's, which the EXIT trap removes: an interrupted go build leaves
# its own behind.
export GO111MODULE=off GOFLAGS= GOPATH="/usr/share/gocode:$work/gopath" GOTMPDIR="$work/go-tmp" \
  GOCACHE="${GOCACHE:-${XDG_CACHE_HOME:-${HOME:-/var/tmp}/.cache}/display_pp/soong-check-go}"
mkdir "$GOTMPDIR"
go build -o "$work/soong-check" ./tools/soong-check
[ -z "$build_only" ] || exit 0

# The platform's C++ library, for the modules that link it (the tool, the tests, the fuzzers):
# its headers are Debian's libc++ 19; its stub is made from the dynamic symbols of Debian's
# libc++ 19 built for the same architecture, fetched as packages (not installed).
for arch in arm64 armhf; do
  if ! dpkg --print-foreign-architectures | grep -qx $arch; then
    [ "$(id -u)" -eq 0 ] || { echo "soong-check.sh: run as root once, to add the $arch package lists"; exit 1; }
    echo "soong-check.sh: adding the $arch architecture to dpkg, for Debian's libc++ 19 of it (downloaded, not installed)"
    dpkg --add-architecture $arch
    added_architecture=yes
  fi
done
[ -z "${added_architecture:-}" ] || apt-get update -q >/dev/null
for arch in arm64 armhf; do
  mkdir -p "$work/libcxx/$arch"
  (cd "$work/libcxx" && apt-get download -q libc++1-19:$arch libc++abi1-19:$arch >"$work/download.log" 2>&1) || {
    echo "soong-check.sh: could not fetch Debian's libc++ 19 for $arch:"
    cat "$work/download.log"
    exit 1
  }
  for deb in "$work"/libcxx/libc++*_$arch.deb; do dpkg-deb -x "$deb" "$work/libcxx/$arch"; done
done
libcxx_libs="arm64=$work/libcxx/arm64/usr/lib/aarch64-linux-gnu,arm=$work/libcxx/armhf/usr/lib/arm-linux-gnueabihf"

# Both profiles: the oldest platform the library supports, as the 2020 build system builds it,
# and the current one, as the Android 15 build system does (its facts beside the C library).
android15=$(cd "$bionic/.." && pwd)/android15
[ -f "$android15/flags.txt" ] || { echo "soong-check.sh: no Android 15 build facts at $android15"; exit 1; }
status=0
failed=""
for profile in oldest current; do
  echo "=== soong-check: $profile profile ==="
  "$work/soong-check" -root . -bionic "$bionic" -libcxx-libs "$libcxx_libs" -build all \
    -profile $profile -android15 "$android15" -cache "$work/stand-ins" "$@" || { status=1; failed="$failed $profile"; }
done

# The check's own tests, in parallel: every case and interrupt is a run of its own.
echo "=== soong-check: the platform-behaviour cases and interrupted runs ==="
if SOONG_CHECK="$work/soong-check" SOONG_CHECK_TREE="$PWD" \
  SOONG_CHECK_FLAGS="-bionic $bionic -libcxx-libs $libcxx_libs -android15 $android15 -cache $work/stand-ins" \
  go test -count=1 -parallel "$(nproc)" ./tools/soong-check; then
  tests=passed
else
  tests=failed
  status=1
fi
if [ $status -eq 0 ]; then
  echo "soong-check: both profiles passed, the oldest (Android 11) and the current (Android 15), and the check's tests"
else
  echo "soong-check: failed in the profile(s):${failed:- none}; the check's tests $tests"
fi
exit $status

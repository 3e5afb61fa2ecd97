#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Loads Android.bp with the build system's own code (Debian's packaged Soong source) for an
# Android device with arm64 and arm ABIs, fails on any parse, dependency or build-action error
# and on any rule input missing from the tree, then compiles every source of the library, its
# static halves and the tool with the command line Soong generates, through the host clang.
# See tools/soong-check/README.md for what it models. Runs from any clean clone.
# Usage: soong-check.sh [extra soong-check flags, e.g. -v]
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh golang-go golang-android-soong-dev golang-github-google-blueprint-dev \
  golang-github-golang-protobuf-1-5-dev clang libc++-14-dev libc6-dev-arm64-cross \
  libc6-dev-armel-cross libgtest-dev libgmock-dev

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# GOPATH mode: the packaged sources live in /usr/share/gocode and have no module files.
export GO111MODULE=off GOFLAGS= GOPATH="/usr/share/gocode:$work/gopath" GOCACHE="${GOCACHE:-$work/cache}"
go build -o "$work/soong-check" ./tools/soong-check
"$work/soong-check" -root . \
  -compile libdisplay_pp,libdisplay_pp_internal,libdisplay_pp_host_properties,libdisplay_pp_emulation,display-pp \
  "$@"

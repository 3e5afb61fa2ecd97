#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Installs the release build into a scratch prefix and builds a small C consumer against it,
# once with pkg-config and once with CMake's find_package, and builds it once more with the source
# tree taken in by add_subdirectory; all must run.
# Usage: scripts/package-check.sh [BUILD_DIR]   (default: build/release)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/release}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
libdir=$(dirname "$(find "$tmp/prefix" -name libdisplay_pp.so -print -quit)")
readelf -d "$libdir/libdisplay_pp.so" | grep -q 'SONAME.*libdisplay_pp.so.1' || {
  echo "installed library has no SONAME libdisplay_pp.so.1"
  exit 1
}

# Every document the man page's SEE ALSO names, and every plot the atlas shows.
docdir=$tmp/prefix/share/doc/display_pp
for doc in LICENSE json.md display-pp.md encodings.md examples/devices; do
  [ -e "$docdir/$doc" ] || { echo "$doc is not installed"; exit 1; }
done
for plot in $(grep -o 'atlas/[a-z0-9_]*\.svg' docs/encodings.md); do
  [ -f "$docdir/$plot" ] || { echo "$plot, which encodings.md shows, is not installed"; exit 1; }
done
"$build/tools/display-pp/display-pp" --man | sed -n '/^\.SH SEE ALSO/,$p' | grep -q 'share/doc/display_pp' ||
  { echo "the man page's SEE ALSO does not name the installed documentation"; exit 1; }
# A reader of the installed page has no source tree: it names the documents, not their paths there.
if "$build/tools/display-pp/display-pp" --man | grep -n 'docs/'; then
  echo "the man page names source-tree paths (docs/...)"; exit 1
fi
if readelf -S "$tmp/prefix/bin/display-pp" | grep -q -e '\.debug_info' -e '\.symtab'; then
  echo "the installed display-pp is not stripped"
  exit 1
fi
[ -f "$tmp/prefix/include/display_pp/host_properties.h" ] || { echo "the store's header is not installed"; exit 1; }
# include/ is what is installed, and include/private/ what is not.
(cd include && find . -type f ! -path './private/*' | sort) >"$tmp/headers-tree"
(cd "$tmp/prefix/include" && find . -type f | sort) >"$tmp/headers-installed"
if ! diff -u "$tmp/headers-tree" "$tmp/headers-installed"; then
  echo "the installed headers are not include/ less include/private/"; exit 1
fi

export PKG_CONFIG_PATH="$libdir/pkgconfig"
# shellcheck disable=SC2046
cc -Wall -Werror -o "$tmp/consumer-pc" tests/package/consumer.c $(pkg-config --cflags --libs display_pp)
LD_LIBRARY_PATH="$libdir" "$tmp/consumer-pc"
# A host client that sets properties links the store by its own package.
# shellcheck disable=SC2046
cc -Wall -Werror -o "$tmp/host-client-pc" tests/package/host_client.c \
  $(pkg-config --cflags --libs display_pp display_pp_host_properties)
LD_LIBRARY_PATH="$libdir" "$tmp/host-client-pc"

cmake -S tests/package -B "$tmp/consumer-build" -DCMAKE_PREFIX_PATH="$tmp/prefix" >/dev/null
cmake --build "$tmp/consumer-build" >/dev/null
"$tmp/consumer-build/consumer"

# What docs/building.md tells a reader to write, as it stands there: its CMake lines and its cc
# line, for a client whose source is my_service.c.
doc=docs/building.md
documented=$tmp/documented
mkdir "$documented"
cp tests/package/consumer.c "$documented/my_service.c"
snippet=$(awk '/^```cmake$/ { on = 1; next } /^```$/ { on = 0 } on' "$doc")
cc_line=$(grep -o 'cc my_service.c $(pkg-config --cflags --libs display_pp)' "$doc" | head -n 1)
[ -n "$snippet" ] && [ -n "$cc_line" ] || { echo "$doc: no CMake block or cc line found"; exit 1; }
printf '%s\n' 'cmake_minimum_required(VERSION 3.25)' 'project(my_service LANGUAGES C CXX)' \
  'add_executable(my_service my_service.c)' "$snippet" >"$documented/CMakeLists.txt"
cmake -S "$documented" -B "$documented/build" -DCMAKE_PREFIX_PATH="$tmp/prefix" >/dev/null
cmake --build "$documented/build" >/dev/null
"$documented/build/my_service"
(cd "$documented" && eval "$cc_line -o my_service-pc" && LD_LIBRARY_PATH="$libdir" ./my_service-pc)
host_line=$(grep -o 'cc my_service.c $(pkg-config --cflags --libs display_pp display_pp_host_properties)' "$doc" | head -n 1)
[ -n "$host_line" ] || { echo "$doc: no cc line for a host client of the store"; exit 1; }
cp tests/package/host_client.c "$documented/my_service.c"
(cd "$documented" && eval "$host_line -o my_host_service" && LD_LIBRARY_PATH="$libdir" ./my_host_service)

# The source tree taken in with add_subdirectory, linked by the same target name.
cmake -S tests/package -B "$tmp/subdirectory-build" -DDISPLAY_PP_SOURCE_DIR="$(pwd)" >/dev/null
cmake --build "$tmp/subdirectory-build" --target consumer >/dev/null
"$tmp/subdirectory-build/consumer"

"$tmp/prefix/bin/display-pp" ranges >/dev/null
for doc in share/man/man1/display-pp.1 share/bash-completion/completions/display-pp; do
  [ -s "$tmp/prefix/$doc" ] || { echo "not installed: $doc"; exit 1; }
done
echo "package: header, library, tool, pkg-config and CMake package all usable"

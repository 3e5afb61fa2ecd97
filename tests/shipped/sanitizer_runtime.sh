# SPDX-License-Identifier: Apache-2.0
# Sourced by the shipped-binary checks: what counts as the C library's. In a sanitized build the
# binary needs the sanitizer's runtime, which defines malloc, memchr and the like itself,
# unversioned: sanitizer_defined LIB prints the names that runtime defines (nothing for a plain
# build), so that the checks count them as the C library's.
sanitizer_defined() {
  if ! "${READELF:-readelf}" -d "$1" | grep -q 'NEEDED.*lib[a-z]*san\.so'; then return 0; fi
  for runtime in $(ldd "$1" | awk '$1 ~ /^lib[a-z]*san\.so/ { print $3 }'); do
    "${NM:-nm}" -D --defined-only "$runtime" | awk '{ print $3 }' | sed 's/@.*//'
  done
}

# beyond_libc LIB SYMBOLS: the undefined symbols of LIB (SYMBOLS is its `nm` listing), sorted,
# that are not the C library's: not versioned GLIBC_*, not a toolchain's weak hook, not a
# sanitizer runtime's.
beyond_libc() {
  runtime=$(mktemp)
  sanitizer_defined "$1" | sort -u >"$runtime"
  awk 'NF == 2 && ($1 == "U" || $1 == "w" || $1 == "v") { print $2 }' "$2" | sort -u |
    grep -v -E '@GLIBC_[0-9.]+$|^(_ITM_[A-Za-z]+|__gmon_start__)$|^__(asan|ubsan|tsan|lsan|msan|sanitizer)_' |
    comm -23 - "$runtime" || true
  rm -f "$runtime"
}

# SPDX-License-Identifier: Apache-2.0
# Sourced by the shipped-binary checks. In a sanitized build the binary needs the sanitizer's
# runtime, which defines malloc, memchr and the like itself, unversioned: sanitizer_defined LIB
# prints the names that runtime defines (nothing for a plain build), so that the checks count
# them as the C library's.
sanitizer_defined() {
  if ! "${READELF:-readelf}" -d "$1" | grep -q 'NEEDED.*lib[a-z]*san\.so'; then return 0; fi
  for runtime in $(ldd "$1" | awk '$1 ~ /^lib[a-z]*san\.so/ { print $3 }'); do
    "${NM:-nm}" -D --defined-only "$runtime" | awk '{ print $3 }' | sed 's/@.*//'
  done
}

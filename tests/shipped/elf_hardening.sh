# SPDX-License-Identifier: Apache-2.0
# Sourced by the shipped-binary checks: a host binary linked as the platform links every module,
# with -z relro -z now (its relocated data read-only once loaded, no lazy PLT slot left writable)
# and a stack that is not executable; on arm64, LOAD segments aligned for 16 KiB pages.
# unhardened FILE prints one line for each of these FILE lacks (nothing when it has them all).
unhardened() {
  headers=$("${READELF:-readelf}" -lW "$1")
  dynamic=$("${READELF:-readelf}" -dW "$1")
  printf '%s\n' "$headers" | grep -q '^ *GNU_RELRO ' || echo "$1: no PT_GNU_RELRO (link with -z relro)"
  printf '%s\n' "$dynamic" | grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' ||
    echo "$1: no BIND_NOW (link with -z now)"
  printf '%s\n' "$headers" | awk '$1 == "GNU_STACK" && $7 ~ /E/ { found = 1 } END { exit !found }' &&
    echo "$1: executable stack (GNU_STACK RWE)"
  # arm64 kernels may use 16 KiB pages: a segment aligned to less does not load there.
  if "${READELF:-readelf}" -h "$1" | grep -q 'Machine: *AArch64'; then
    for align in $(printf '%s\n' "$headers" | awk '$1 == "LOAD" { print $NF }'); do
      if [ $((align)) -lt 16384 ]; then
        echo "$1: LOAD segment aligned to $align bytes (link with -z max-page-size=16384)"
        break
      fi
    done
  fi
  return 0
}

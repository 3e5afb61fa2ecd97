# SPDX-License-Identifier: Apache-2.0
# Sourced by the shipped-binary checks: a host binary linked as the platform links every module,
# with -z relro -z now (its relocated data read-only once loaded, no lazy PLT slot left writable)
# and a stack that is not executable.
# unhardened FILE prints one line for each of these FILE lacks (nothing when it has them all).
unhardened() {
  headers=$("${READELF:-readelf}" -lW "$1")
  dynamic=$("${READELF:-readelf}" -dW "$1")
  printf '%s\n' "$headers" | grep -q '^ *GNU_RELRO ' || echo "$1: no PT_GNU_RELRO (link with -z relro)"
  printf '%s\n' "$dynamic" | grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' ||
    echo "$1: no BIND_NOW (link with -z now)"
  printf '%s\n' "$headers" | awk '$1 == "GNU_STACK" && $7 ~ /E/ { found = 1 } END { exit !found }' &&
    echo "$1: executable stack (GNU_STACK RWE)"
  return 0
}

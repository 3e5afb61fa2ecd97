#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Checks the shipped shared library from one reading of its full symbol table:
#   - it exports exactly the functions of the version script, and nothing else;
#   - from the platform it imports exactly __android_log_print and property_get, and beyond
#     them only the C library's versioned symbols (and a sanitizer's runtime in sanitized builds):
#     no C++ runtime, no unwinder;
#   - it depends on no C++ runtime library (NEEDED);
#   - no dynamic relocation names one of its own exports: its calls of its own functions bind
#     inside it, so a client or another library that defines a function of the same name can't
#     change what the library answers;
#   - it is linked with -z relro -z now and a stack that is not executable, as on a device;
#   - it carries none of the testing archive's test hooks (the display_pp_testing_* entry points and
#     the globals behind them), hidden symbols included, so the library must be unstripped;
#   - it reads a property with the platform's property_get in place: no function of its own (the
#     testing archive's read_property) stands between a query and the platform's store.
# NM and READELF name the target's tools (cross builds).
# Usage: check_shipped_library.sh LIBRARY VERSION_SCRIPT
set -eu
. "$(dirname "$0")/sanitizer_runtime.sh"
. "$(dirname "$0")/elf_hardening.sh"
lib=$1
script=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0

# differ ACTUAL EXPECTED EXTRA MISSING: names each line of ACTUAL that EXPECTED lacks as EXTRA,
# and each line of EXPECTED that ACTUAL lacks as MISSING (both files sorted).
differ() {
  for name in $(comm -23 "$1" "$2"); do echo "$3: $name"; status=1; done
  for name in $(comm -13 "$1" "$2"); do echo "$4: $name"; status=1; done
}

"${NM:-nm}" -C "$lib" >"$tmp/symbols"
[ -s "$tmp/symbols" ] || { echo "$lib has no symbol table to check (stripped?)"; exit 1; }
grep -q 'dpp::caps::read_hw_caps' "$tmp/symbols" || {
  echo "$lib: the hidden symbols are missing, so the check would prove nothing"
  exit 1
}

# Exports: global defined symbols (the version node, type A, aside) against the version script.
awk 'NF == 3 && $2 ~ /^[TDBRVWi]$/ { print $3 }' "$tmp/symbols" | sort -u >"$tmp/exported"
sed -n 's/^ *\(display_pp_[a-z0-9_]*\);.*/\1/p' "$script" | sort -u >"$tmp/listed"
[ -s "$tmp/listed" ] || { echo "$script lists no export"; exit 1; }
differ "$tmp/exported" "$tmp/listed" "unknown symbol exported" "missing symbol"

# Imports: every undefined symbol is the C library's (versioned GLIBC_*), a toolchain weak hook,
# a sanitizer's runtime, or one of the two platform interfaces.
beyond_libc "$lib" "$tmp/symbols" >"$tmp/platform"
printf '%s\n' __android_log_print property_get >"$tmp/expected_platform"
differ "$tmp/platform" "$tmp/expected_platform" "unexpected import" "missing import"

# Self-binding: a relocation that names an export (a PLT slot, a GOT entry) is a call or an
# address the dynamic linker may resolve to someone else's definition.
"${READELF:-readelf}" -rW "$lib" >"$tmp/relocations"
awk 'NF >= 5 && $5 ~ /^display_pp_/ { sub(/@.*/, "", $5); print $5 }' "$tmp/relocations" |
  sort -u >"$tmp/self_relocated"
for name in $(cat "$tmp/self_relocated"); do
  echo "a dynamic relocation names the library's own export $name:"
  grep -F " $name@" "$tmp/relocations"
  status=1
done

# Dependencies: no C++ runtime and no unwinder.
needed=$("${READELF:-readelf}" -d "$lib" | awk '/\(NEEDED\)/ { gsub(/[][]/, "", $5); print $5 }')
for dep in $needed; do
  case $dep in
    libstdc++* | libc++* | libgcc_s*) echo "forbidden dependency: $dep"; status=1 ;;
  esac
done

hardening=$(unhardened "$lib")
[ -z "$hardening" ] || { echo "$hardening"; status=1; }

# The property read in place: the seam function is the testing archive's alone.
if grep -E 'read_property' "$tmp/symbols" >"$tmp/seam"; then
  echo "the shipped library reads properties through a function of its own:"
  cat "$tmp/seam"
  status=1
fi

# Test hooks.
if grep -E 'display_pp_testing_|g_sysfs_root|g_log_sink|g_failing_allocations|g_failing_enlargements|g_read_max_bytes|g_reads_until_failure|g_read_error|g_reads|g_failing_opens|g_open_error|shaped_read|g_property_reader' \
  "$tmp/symbols" >"$tmp/hooks"; then
  echo "the shipped library carries test hooks:"
  cat "$tmp/hooks"
  status=1
fi

[ $status -eq 0 ] && echo "$lib: $(wc -l <"$tmp/listed") exports as listed; imports" \
  "$(tr '\n' ' ' <"$tmp/expected_platform")and the C library's; NEEDED" $needed \
  "; no relocation names an export; RELRO, BIND_NOW, no executable stack; no test hooks;" \
  "property_get called in place"
exit $status

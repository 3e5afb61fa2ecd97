#!/bin/sh
# Runs display-pp on every case of tests/tool/cases.txt (an optional fourth column names a file
# for standard input) from the repository root and compares
# its exit status and standard output with tests/tool/expected/NAME.out. JSON output must also
# parse. A usage error (status 2) must print nothing on standard output. UPDATE=1 rewrites the
# expected files instead (read the diff before committing them).
# Usage: check_tool.sh DISPLAY_PP REPOSITORY_ROOT
set -u
tool=$1
cd "$2"
cases=tests/tool/cases.txt
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
total=0
while IFS='|' read -r name status args input; do
  case $name in '#'*|'') continue ;; esac
  name=$(echo "$name" | tr -d ' ')
  status=$(echo "$status" | tr -d ' ')
  total=$((total + 1))
  # shellcheck disable=SC2086
  input=$(echo "${input:-}" | tr -d ' ')
  "$tool" $args >"$tmp/out" 2>"$tmp/err" <"${input:-/dev/null}"
  got=$?
  expected=tests/tool/expected/$name.out
  if [ "${UPDATE:-0}" = 1 ]; then
    cp "$tmp/out" "$expected"
    continue
  fi
  problem=""
  [ "$got" = "$status" ] || problem="exit status $got, expected $status"
  if [ -z "$problem" ] && [ "$status" = 2 ]; then
    [ -s "$tmp/out" ] && problem="a usage error printed on standard output"
    grep -q '^display-pp: ' "$tmp/err" || problem="no usage message on standard error"
  fi
  if [ -z "$problem" ] && ! diff -u "$expected" "$tmp/out" >"$tmp/diff"; then
    problem="output differs from $expected"
  fi
  case $args in
    *--json*) [ -z "$problem" ] && ! jq -e . "$tmp/out" >/dev/null 2>&1 && problem="not JSON" ;;
  esac
  if [ -n "$problem" ]; then
    echo "FAIL $name: $problem"
    [ -s "$tmp/diff" ] && cat "$tmp/diff"
    sed 's/^/  stderr: /' "$tmp/err" | head -n 5
    failures=$((failures + 1))
  fi
done <"$cases"
echo "display-pp: $((total - failures)) passed, $failures failed"
[ "$failures" = 0 ]

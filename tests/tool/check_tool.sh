#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Runs display-pp on every case of tests/tool/cases.txt (an optional fourth column names a file
# for standard input) from the repository root and compares its exit status and standard output
# with tests/tool/expected/NAME.out (or with the file an optional fifth column names: a table of
# docs/atlas/, kept once there), and its standard error (less the host log's own lines) with
# NAME.err where there is one (an empty one pins that the case notes nothing). JSON output must
# also parse. A usage error (status 2) must print
# nothing on standard output. UPDATE=1 rewrites the expected files instead (read the diff before
# committing them). It fails when no case ran.
# Usage: check_tool.sh DISPLAY_PP REPOSITORY_ROOT
set -u
tool=$1
cd "$2" || { echo "cannot enter the repository root $2"; exit 1; }
example=examples/devices/rev-10030000-split  # the example device's one home
[ -x "$tool" ] || { echo "no display-pp at $tool"; exit 1; }
# Debian's python3, which has python3-jsonschema (scripts/setup.sh installs both).
python=${PYTHON:-/usr/bin/python3}
. "$(dirname "$0")/../support/header_facts.sh"
cases=tests/tool/cases.txt
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
total=0
while IFS='|' read -r name status args input output; do
  case $name in '#'*|'') continue ;; esac
  name=$(echo "$name" | tr -d ' ')
  status=$(echo "$status" | tr -d ' ')
  total=$((total + 1))
  rm -f "$tmp/diff"  # each case shows its own diff, never the one before
  # shellcheck disable=SC2086
  input=$(echo "${input:-}" | tr -d ' ')
  "$tool" $args >"$tmp/out" 2>"$tmp/err" <"${input:-/dev/null}"
  got=$?
  grep -v "^$log_tag " "$tmp/err" >"$tmp/notes"
  output=$(echo "${output:-}" | tr -d ' ')
  expected=${output:-tests/tool/expected/$name.out}
  expected_err=tests/tool/expected/$name.err
  if [ "${UPDATE:-0}" = 1 ]; then
    cp "$tmp/out" "$expected"
    # An empty NAME.err stays: it pins that the case notes nothing.
    if [ -s "$tmp/notes" ] || [ -f "$expected_err" ]; then cp "$tmp/notes" "$expected_err"; fi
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
  if [ -z "$problem" ] && [ -f "$expected_err" ] && ! diff -u "$expected_err" "$tmp/notes" >"$tmp/diff"; then
    problem="standard error differs from $expected_err"
  fi
  case $args in
    # encode writes only the record's words with --words, whatever --json says.
    *--words*) ;;
    *--json*)
      if [ -z "$problem" ] && ! jq -e . "$tmp/out" >/dev/null 2>&1; then
        problem="not JSON"
      elif [ -z "$problem" ] && [ -s "$tmp/out" ] &&
          ! "$python" tests/tool/validate_json.py docs/json.md "$tmp/out" >"$tmp/diff" 2>&1; then
        problem="JSON not as docs/json.md's schema says"
      fi ;;
  esac
  if [ -n "$problem" ]; then
    echo "FAIL $name: $problem"
    [ -s "$tmp/diff" ] && cat "$tmp/diff"
    sed 's/^/  stderr: /' "$tmp/err" | head -n 5
    failures=$((failures + 1))
  fi
done <"$cases"
table_cases=$total
# Each case has a name of its own: two rows of one name would share, and fight over, one
# expected output.
duplicates=$(sed -n 's/^\([a-z0-9_]*\) *|.*/\1/p' "$cases" | sort | uniq -d)
if [ -n "$duplicates" ]; then
  echo "FAIL case names given twice in $cases: $duplicates"
  failures=$((failures + 1))
fi

# Beside the table: standard output that can't be written is trouble (status 2, a message), as
# cmp and diff have it, and never the 1 of a difference; endless input ends in a usage error.
check() {  # check NAME EXPECTED_STATUS COMMAND...: runs COMMAND with sh
  total=$((total + 1))
  name=$1 want=$2
  shift 2
  sh -c "$*" >/dev/null 2>"$tmp/err"
  got=$?
  if [ "$got" != "$want" ] || ! grep -q '^display-pp: ' "$tmp/err"; then
    echo "FAIL $name: exit status $got, expected $want, with a message on standard error"
    sed 's/^/  stderr: /' "$tmp/err" | head -n 5
    failures=$((failures + 1))
  fi
}
check ranges_to_full_disk 2 "'$tool' ranges >/dev/full"
check ranges_to_closed_stdout 2 "'$tool' ranges >&-"
check demo_to_full_disk 2 "'$tool' demo >/dev/full"
check help_to_full_disk 2 "'$tool' --help >/dev/full"
check same_records_to_full_disk 2 "'$tool' diff v2 tests/tool/inputs/v2_a.hex tests/tool/inputs/v2_a.hex --exit-code >/dev/full"
check same_records_to_closed_stdout 2 "'$tool' diff v2 tests/tool/inputs/v2_a.hex tests/tool/inputs/v2_a.hex --exit-code >&-"
check endless_input 2 "yes 0 | timeout 20 '$tool' decode v2 -"
# Help within 80 columns, every command's and the overview.
for command in "" report ranges encode decode diff sweep demo help; do
  total=$((total + 1))
  # shellcheck disable=SC2086
  wide=$("$tool" help $command 2>&1 | awk 'length > 80' | head -n 3)
  if [ -n "$wide" ]; then
    echo "FAIL help_width${command:+_$command}: lines wider than 80 columns:"
    printf '%s\n' "$wide"
    failures=$((failures + 1))
  fi
done
# The library's log lines are shown once, in the report: not copied to standard error unless
# --log asks for it.
total=$((total + 1))
copied=$("$tool" report --split tests/tool/inputs/split_node.txt 2>&1 >/dev/null | grep -c "^$log_tag ")
asked=$("$tool" report --split tests/tool/inputs/split_node.txt --log 2>&1 >/dev/null | grep -c "^$log_tag ")
if [ "$copied" != 0 ] || [ "$asked" = 0 ]; then
  echo "FAIL library_log_once: $copied log lines on standard error without --log, $asked with it"
  failures=$((failures + 1))
fi
# A device folder's build.prop is a file the user did not name: a FIFO there is refused at once,
# never waited on.
mkdir -p "$tmp/fifo-device/$caps_folder"
cp "examples/devices/rev-10030000-split/$caps_leaf" "$tmp/fifo-device/$caps_leaf"
mkfifo "$tmp/fifo-device/build.prop"
check device_build_prop_fifo 2 "timeout 10 '$tool' report --device '$tmp/fifo-device'"
# Without any device option on a host without the driver: the real node's path, and how to give
# a device instead.
if [ ! -e "$caps_node" ]; then
  total=$((total + 1))
  "$tool" report >"$tmp/out" 2>/dev/null
  grep -q "^  why: cannot open '$caps_node': .*; give the device with --device DIR|example" "$tmp/out" ||
    { echo "FAIL report_without_device: no path or hint: $(grep -m 1 why "$tmp/out")"; failures=$((failures + 1)); }
fi
check zeros_without_end 2 "timeout 20 '$tool' decode v2 --file /dev/zero"

# The commands that lay out a device in a scratch folder: without one, trouble (status 2) that
# names TMPDIR, no usage hint, and nothing on standard output; with one, nothing left behind.
mkdir "$tmp/scratch"
for run in demo "sweep v1 hue" "report --device example" "encode v1 --caps tests/tool/inputs/caps_node.txt"; do
  total=$((total + 1))
  # shellcheck disable=SC2086
  out=$(TMPDIR=/nonexistent "$tool" $run 2>"$tmp/err")
  got=$?
  if [ "$got" != 2 ] || [ -n "$out" ] || grep -q 'shows the usage' "$tmp/err" ||
      ! grep -q "^display-pp: cannot make a scratch folder in '/nonexistent' (TMPDIR): " "$tmp/err"; then
    echo "FAIL $run without a scratch folder: status $got, stdout '$out'"
    cat "$tmp/err"
    failures=$((failures + 1))
  fi
  total=$((total + 1))
  # shellcheck disable=SC2086
  TMPDIR=$tmp/scratch "$tool" $run >/dev/null 2>&1
  left=$(ls -A "$tmp/scratch")
  if [ -n "$left" ]; then
    echo "FAIL $run leaves behind: $left"
    failures=$((failures + 1))
  fi
done
# A path with a space is echoed with the space as it is, inside the quotes.
total=$((total + 1))
"$tool" report --sysfs "$tmp/no such folder" >/dev/null 2>"$tmp/err"
if ! grep -qxF "display-pp: no such sysfs folder: '$tmp/no such folder'" "$tmp/err"; then
  echo "FAIL path_with_a_space:"
  cat "$tmp/err"
  failures=$((failures + 1))
fi

# A record piped from encode to decode without jq: saturation 60 reads back as 59, and encode
# says why.
total=$((total + 1))
out=$("$tool" encode v2 --sat 60 --words 2>"$tmp/err" | "$tool" decode v2 - 2>/dev/null)
if ! printf '%s\n' "$out" | grep -q '^saturation          59$' ||
    ! grep -q 'saturation 60 reads back as 59: divisions truncate toward zero' "$tmp/err"; then
  echo "FAIL words_pipe: $out"
  cat "$tmp/err"
  failures=$((failures + 1))
fi
# The same through raw bytes, into a memory-colour encode and back out of it.
total=$((total + 1))
out=$("$tool" encode v2 --sat 60 --words --format bin 2>/dev/null |
  "$tool" encode mem --zone skin --hue 10 --record - --format bin --words 2>/dev/null |
  "$tool" decode v2 --format bin - 2>/dev/null)
if ! printf '%s\n' "$out" | grep -q '^saturation          59$' ||
    ! printf '%s\n' "$out" | grep -q '^skin                hue 10, saturation 0, value 0$'; then
  echo "FAIL binary_pipe: $out"
  failures=$((failures + 1))
fi

# Nodes that never end or never answer, at either node: report answers within a second, and
# grows by no more than the reader's bounds (a 2 MiB line, on top of what a plain report takes).
# A FIFO or /dev/zero in a folder's node is refused before anything is read (status 2); a file
# another process keeps appending to reaches the library: as the capability node it fails the
# getters (status 1), as the split node it leaves the split query its answer, "no" (status 0),
# with the library's reason shown as its log. Slower builds raise the time
# (HOSTILE_NODE_MS) and, where a sanitizer's shadow memory counts too, the growth allowed
# (HOSTILE_NODE_EXTRA_MIB, 16 by default).
. "$(dirname "$0")/../support/hostile_node.sh"
rss_kib() {  # rss_kib DIR: the peak resident size of a report on DIR, in KiB
  # ASan's quarantine would keep every freed buffer and count it too.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0" \
    /usr/bin/time -f '%M' -o "$tmp/rss" "$tool" report --sysfs "$1" >/dev/null 2>&1
  tail -n 1 "$tmp/rss"
}
mkdir -p "$tmp/plain/$caps_folder"
cp "$example/$caps_leaf" "$tmp/plain/$caps_leaf"
cp "$example/$split_leaf" "$tmp/plain/$split_leaf"
plain_rss=$(rss_kib "$tmp/plain")
for node in "$caps_leaf" "$split_leaf"; do
  for kind in fifo zero growing; do
    total=$((total + 1))
    dir=$tmp/hostile-$kind-$(echo "$node" | tr / -)
    cp -R "$tmp/plain" "$dir"
    writer=""
    hostile_node "$dir/$node" "$kind" hw_rev=268632064
    [ "$kind" = growing ] && writer=$!
    start=$(date +%s%N)
    timeout 10 "$tool" report --sysfs "$dir" >"$tmp/out" 2>"$tmp/err"
    got=$?
    elapsed_ms=$((($(date +%s%N) - start) / 1000000))
    rss=$(rss_kib "$dir")
    [ -n "$writer" ] && kill "$writer" 2>/dev/null
    rm -rf "$dir"
    want=1 logged=yes
    if [ "$kind" != growing ]; then
      # A folder's node the command line does not name is refused when it is no regular file
      # (a FIFO, /dev/zero), at once, naming it; only a regular file reaches the library.
      want=2
      grep -q "^display-pp: cannot read '.*$node': .*, not a regular file$" "$tmp/err" || logged=no
    elif [ "$node" = "$split_leaf" ]; then
      want=0
      grep -A1 '^right split  *no$' "$tmp/out" | grep -q '^  library log: ' || logged=no
    fi
    if [ "$got" != "$want" ] || [ "$logged" = no ] ||
        [ "$elapsed_ms" -ge "${HOSTILE_NODE_MS:-1000}" ] ||
        [ "$rss" -gt $((plain_rss + ${HOSTILE_NODE_EXTRA_MIB:-16} * 1024)) ]; then
      echo "FAIL hostile_${kind}_$node: status $got, the refusal or the split's log shown: $logged, ${elapsed_ms} ms, peak ${rss} KiB (a plain report ${plain_rss} KiB)"
      failures=$((failures + 1))
    fi
  done
done

# A phone's own files drive every command that reads the device alike: the capability and split
# nodes as adb shell cat prints them, and a whole adb shell getprop dump, far above a record's
# 64 KiB and with keys longer than the platform's old 32-byte limit that the library never reads.
phone=$tmp/phone
mkdir -p "$phone"
cp "$example/$caps_leaf" "$phone/caps"
cp "$example/$split_leaf" "$phone/split"
awk 'BEGIN {
  for (i = 0; i < 3000; i++) printf "[persist.vendor.display.some_long_property_name_%d]: [value %d]\n", i, i
  print "[ro.belvarin.cabl]: [2]"; print "[ro.belvarin.display.paneltype]: [1]"
  print "[ro.belv.ad]: [1]"; print "[ro.belvarin.svi]: [1]"
}' >"$phone/getprop"
[ "$(wc -c <"$phone/getprop")" -gt 131072 ] || { echo "FAIL phone files: the dump is too small"; failures=$((failures + 1)); }
for command in "report" "encode v1 --hue 90 --words" "sweep v1 hue --csv" "demo"; do
  total=$((total + 1))
  # shellcheck disable=SC2086
  "$tool" $command --caps "$phone/caps" --split "$phone/split" --prop-file "$phone/getprop" \
    >"$tmp/out" 2>"$tmp/err"
  got=$?
  case $command in
    report) grep -q '^CABL level          2: ro.belvarin.cabl=2$' "$tmp/out" && grep -qF "right split         yes: split node '$(cat "$phone/split")'" "$tmp/out" || got=wrong ;;
    encode*) [ "$(cat "$tmp/out")" = "0x00000180 0x00000000 0x00000000 0x00000000" ] || got=wrong ;;
    sweep*) grep -q '^90,90,384,' "$tmp/out" || got=wrong ;;
    demo) grep -q "rev = $(printf '0x%08x' "$(sed -n 's/^hw_rev=//p' "$phone/caps")") (cached now)" "$tmp/out" || got=wrong ;;
  esac
  if [ "$got" != 0 ]; then
    echo "FAIL phone files: $command: status $got"
    head -n 5 "$tmp/out" "$tmp/err"
    failures=$((failures + 1))
  fi
done

# Each answer about the device is worked out once per run, however many places of a command ask
# for it: a v2 encode on a device without a revision asks the revision for its PA v2 note and for
# the fact it prints, and the library, which reads the node again after a failed read, logs the
# failure once for the revision and once for its own PA v2 query, not once per ask.
total=$((total + 1))
"$tool" encode v2 --hue 5 --sysfs tests/tool/inputs/unparsable --log >/dev/null 2>"$tmp/err"
reads=$(grep -c "^$log_tag .*Getting HW revision failed" "$tmp/err")
if [ "$reads" != 2 ]; then
  echo "FAIL facts once: the revision's failure logged $reads times, not 2"
  failures=$((failures + 1))
fi

# One table over fixtures and encodings: every text input (property files, nodes, hex records),
# rewritten as phones, Windows shells and editors write it, gives the command that reads it the
# same JSON as the text written plainly. Each variant is written at the same path as the plain
# one, so that a note naming the file names it alike.
encodings="crlf crcrlf bom utf16le utf16le-nobom utf16be utf16be-nobom trailing-blanks no-final-newline"
mkdir -p "$tmp/encoded"
while IFS='|' read -r fixture command; do
  fixture=$(echo "$fixture" | tr -d ' ')
  file=$tmp/encoded/$(basename "$fixture")
  "$python" tests/tool/rewrite_text.py plain "$fixture" "$file"
  # shellcheck disable=SC2086
  "$tool" $command --json >"$tmp/plain.json" 2>/dev/null
  for encoding in $encodings; do
    total=$((total + 1))
    "$python" tests/tool/rewrite_text.py "$encoding" "$fixture" "$file"
    # shellcheck disable=SC2086
    "$tool" $command --json >"$tmp/variant.json" 2>/dev/null
    if ! cmp -s "$tmp/plain.json" "$tmp/variant.json"; then
      echo "FAIL $fixture as $encoding: $command answers otherwise"
      diff "$tmp/plain.json" "$tmp/variant.json" | head -n 4
      failures=$((failures + 1))
    fi
  done
done <<EOF_TABLE
tests/tool/inputs/getprop.txt | report --caps tests/tool/inputs/caps_node.txt --prop-file $tmp/encoded/getprop.txt
tests/tool/inputs/getprop_multiline.txt | report --caps tests/tool/inputs/caps_node.txt --prop-file $tmp/encoded/getprop_multiline.txt
tests/tool/inputs/build_prop_import.prop | report --caps tests/tool/inputs/caps_node.txt --prop-file $tmp/encoded/build_prop_import.prop
tests/tool/inputs/caps_node.txt | report --caps $tmp/encoded/caps_node.txt
tests/tool/inputs/caps_width_first.txt | report --caps $tmp/encoded/caps_width_first.txt
tests/tool/inputs/split_node.txt | report --caps tests/tool/inputs/caps_node.txt --split $tmp/encoded/split_node.txt
tests/tool/inputs/v2_all_valid.hex | decode v2 --file $tmp/encoded/v2_all_valid.hex
tests/tool/inputs/sky_offset_128.hex | encode mem --zone sky --sat 40 --record $tmp/encoded/sky_offset_128.hex
tests/tool/inputs/v1_words.hex | decode v1 --file $tmp/encoded/v1_words.hex
tests/tool/inputs/v2_a.hex | diff v2 $tmp/encoded/v2_a.hex tests/tool/inputs/v2_b.hex
EOF_TABLE

# Every positive hue the hue-shift revision writes one turn lower decodes with a note naming it.
total=$((total + 1))
wrong=""
for hue in $(seq 1 179); do
  words=$("$tool" encode v1 --device examples/devices/rev-10010000 --hue "$hue" --words 2>/dev/null)
  # shellcheck disable=SC2086
  named=$("$tool" decode v1 $words | sed -n 's/.*(shifted: \([0-9]*\) on revision.*/\1/p')
  [ "$named" = "$hue" ] || wrong="$wrong $hue:${named:-none}"
done
if [ -n "$wrong" ]; then
  echo "FAIL shifted hues decoded as another (hue:named):$wrong"
  failures=$((failures + 1))
fi

# Every field's sweep, in every generation and over the offset, as JSON the schema accepts.
for sweep in "v1 hue" "v1 sat" "v1 val" "v1 cont" "v1 thresh" "v2 hue" "v2 sat" "v2 val" \
  "v2 cont" "v2 thresh" "mem hue" "mem sat" "mem val" "mem val --amount 100"; do
  total=$((total + 1))
  # shellcheck disable=SC2086
  "$tool" sweep $sweep --json >"$tmp/out" 2>/dev/null
  got=$?
  if [ "$got" != 0 ] || ! "$python" tests/tool/validate_json.py docs/json.md "$tmp/out" >"$tmp/diff" 2>&1; then
    echo "FAIL sweep $sweep --json: status $got"
    cat "$tmp/diff"
    failures=$((failures + 1))
  fi
done

# The schema picks each command's definition by its "command" key, so a key that does not belong
# is named in the failure, for every command, rather than "not valid under any of the schemas".
for command in "report --device $example" "ranges" "encode v2 --sat 60" "decode v2 --file tests/tool/inputs/v2_all_valid.hex" \
  "diff v2 tests/tool/inputs/v2_a.hex tests/tool/inputs/v2_a.hex" "sweep v2 sat"; do
  total=$((total + 1))
  # shellcheck disable=SC2086
  "$tool" $command --json 2>/dev/null | jq -c '. + {planted_key: 1}' >"$tmp/out"
  if "$python" tests/tool/validate_json.py docs/json.md "$tmp/out" >"$tmp/diff" 2>&1 ||
      ! grep -q "'planted_key' was unexpected" "$tmp/diff"; then
    echo "FAIL planted key in $command --json: the schema check does not name it"
    cat "$tmp/diff"
    failures=$((failures + 1))
  fi
done

if [ "$table_cases" = 0 ]; then
  echo "display-pp: no case of $cases ran"
  exit 1
fi
echo "display-pp: $((total - failures)) passed, $failures failed"
[ "$failures" = 0 ]

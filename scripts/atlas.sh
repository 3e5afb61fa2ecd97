#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# The encoding atlas: every field's sweep through the library (display-pp sweep), as tables and
# as SVG plots drawn by gnuplot, into docs/atlas/. docs/encodings.md shows them.
#
# The tables come from the built library, so they cannot say anything it doesn't; the plots are
# byte for byte reproducible (gnuplot's SVG carries no date or random id, and the fonts and sizes
# are fixed), so a regenerated atlas equals the committed one unless the library changed.
#
# Usage: scripts/atlas.sh [--check] [DISPLAY_PP]
#   without --check: regenerate docs/atlas/ in place (commit the result with the change)
#   --check: regenerate into a scratch folder, fail naming every file that differs from
#            docs/atlas/ (or is missing, or is extra), and render every SVG with rsvg-convert
#   DISPLAY_PP: the tool to use; by default the release preset's, built here
set -eu
cd "$(dirname "$0")/.."
# Numbers, sorting and text the same on every machine.
export LC_ALL=C
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi

need=""
command -v gnuplot >/dev/null || need="$need gnuplot-nox"
command -v rsvg-convert >/dev/null || need="$need librsvg2-bin"
if [ -n "$need" ]; then
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q $need >/dev/null
  else
    echo "atlas.sh needs:$need; run: sudo apt-get install -y$need"
    exit 1
  fi
fi

tool=${1:-}
if [ -z "$tool" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target display-pp >/dev/null
  tool=build/release/tools/display-pp/display-pp
fi
tool=$(cd "$(dirname "$tool")" && pwd)/$(basename "$tool")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if [ $check = 1 ]; then out=$tmp/atlas; else out=docs/atlas; fi
rm -rf "$out"
mkdir -p "$out"
plots=scripts/atlas

# The value of column $2 in the row of table $1 whose first column is $3.
cell() { awk -F, -v x="$3" -v c="$2" 'NR > 1 && $1 == x { print $c; exit }' "$1"; }

# A label at the point (x, y) of a panel, with its text: to the right of the point at the low
# end of the axis, to its left at the high end ($4 is "left" or "right", the text's alignment).
# The text goes above a point that lies below zero (at the foot of its panel) and below one above
# zero, so that it never runs into the axis.
label() {
  vertical=-0.9
  case $2 in -*) vertical=0.9 ;; esac
  if [ "$4" = left ]; then offset="0.8,$vertical"; else offset="-0.8,$vertical"; fi
  printf 'set label "%s" at %s, %s %s point pt 7 ps 0.6 offset %s front\n' "$3" "$1" "$2" "$4" \
    "$offset"
}

# field GENERATION FIELD NAME BITS CODE_LABEL [SWEEP OPTIONS...]: one field's table and plot.
# Labels for the notable points are made from the table itself.
field() {
  generation=$1 name=$3 bits=$4 code_label=$5 field_name=$2
  shift 5
  csv=$out/$name.csv
  "$tool" sweep "$generation" "$field_name" --csv "$@" >"$csv"
  # The text form's header: its first line heads the plot (the device a v1 sweep ran on, or the
  # range and offset), and it names the native range the sweep goes beyond.
  header=$("$tool" sweep "$generation" "$field_name" "$@" | sed -n 's/^# //p')
  about=$(printf '%s\n' "$header" | head -n 1)
  range=$(printf '%s\n' "$header" | sed -n 's/.*(native range \(-*[0-9]*\)\.\.\(-*[0-9]*\)).*/\1 \2/p')
  range_min=${range% *} range_max=${range#* }
  : >"$tmp/code_labels"
  : >"$tmp/error_labels"
  floor_code=$(cell "$csv" 3 -500)
  if [ -n "$floor_code" ]; then
    # The floor request is no setting of the axis: its code is marked at its height by the
    # range's high end, where the curve is far above it, with its byte and what it reads back as.
    floor_word=$(cell "$csv" 4 -500)
    floor_back=$(cell "$csv" 5 -500)
    printf 'set label "floor (--floor): code %s (0x%s), reads back as %s" at %s, %s right point pt 9 ps 1.2 lc rgb "#b8401a" offset -1,0 front\n' \
      "$floor_code" "${floor_word#0x000000}" "$floor_back" "$range_max" "$floor_code" \
      >>"$tmp/code_labels"
  fi
  for x in $range_min $range_max; do
    back=$(cell "$csv" 5 "$x")
    err=$(cell "$csv" 6 "$x")
    if [ "$x" = "$range_min" ]; then side=left; else side=right; fi
    [ "$err" = 0 ] || label "$x" "$err" "$x reads back as $back" $side >>"$tmp/error_labels"
  done
  # The heading: the command that made the table, and the first line of its header.
  gnuplot -e "csv='$csv'; svg='$out/$name.svg'" \
    -e "heading=\"display-pp sweep $generation $field_name${*:+ $*}\\n$about\"" \
    -e "xlabel='setting (native)'; codelabel='$code_label'; bits=$bits" \
    -e "range_min=$range_min; range_max=$range_max" \
    -e "code_labels='$tmp/code_labels'; error_labels='$tmp/error_labels'" "$plots/field.gp"
}

for generation in v1 v2; do
  field $generation hue "${generation}_hue" 12 "hue_word, 12-bit code"
  field $generation sat "${generation}_sat" 8 "sat_word bits 0-7"
  field $generation val "${generation}_val" 8 "val_word bits 0-7"
  field $generation cont "${generation}_cont" 8 "cont_word bits 0-7"
  field $generation thresh "${generation}_thresh" 0 "sat_word bits 8-15"
done
field v1 hue v1_hue_rev_10010000 12 "hue_word, 12-bit code" --device examples/devices/rev-10010000
for name in hue sat val; do
  field mem $name "mem_$name" 16 "gain, 16-bit code"
done

# The gains against the offset, for a few saturations.
amounts="10 50 100"
for amount in $amounts; do
  "$tool" sweep mem sat --amount "$amount" --csv >"$out/mem_sat_gain_by_offset_$amount.csv"
done
gnuplot -e "svg='$out/mem_sat_gain_by_offset.svg'; amounts='$amounts'" \
  -e "heading='display-pp sweep mem sat --amount A, for A = $amounts'" \
  -e "prefix='$out/mem_sat_gain_by_offset_'" "$plots/gains.gp"

# The read-back error over the first 30 whole degrees of offset and every saturation setting:
# one sweep at the first offset step of each degree, as the sweep over the offset lists them.
error_map=$out/mem_sat_error_by_offset.csv
echo "degrees,native,error" >"$error_map"
degrees=1
while [ $degrees -le 30 ]; do
  steps=$(awk -F, -v d=$degrees 'NR > 1 && $2 == d { print $1; exit }' \
    "$out/mem_sat_gain_by_offset_10.csv")
  "$tool" sweep mem sat --offset "$steps" --csv |
    awk -F, -v d=$degrees 'NR > 1 && $1 >= -100 && $1 <= 100 { print d "," $1 "," $6 }' \
    >>"$error_map"
  degrees=$((degrees + 1))
done
# gnuplot draws the grid as one embedded image, which a renderer smooths when it scales it up:
# each cell is drawn as 8 by 4 samples, so that only its outermost samples blur.
awk -F, 'NR > 1 && $1 > 1 {
    for (i = 0; i < 8; i++) for (j = 0; j < 4; j++)
      printf "%.4f,%.3f,%s\n", $1 - 0.5 + (i + 0.5) / 8, $2 - 0.5 + (j + 0.5) / 4, $3
  }' "$error_map" | sort -t, -k2,2g -k1,1g | sed '1i degrees,native,error' >"$tmp/error_grid"
# One degree of offset is set apart: its gains saturate, and its errors dwarf the others' scale.
one_degree=$(awk -F, 'NR > 1 && $1 == 1 { if (lo == "" || $3 < lo) lo = $3; if (hi == "" || $3 > hi) hi = $3 }
  END { printf "%s..%s", lo, hi }' "$error_map")
gnuplot -e "csv='$tmp/error_grid'; svg='$out/mem_sat_error_by_offset.svg'; max_degrees=30" \
  -e "heading='display-pp sweep mem sat --offset STEPS, at each whole degree 2..30'" \
  -e "one_degree='1 degree, not drawn: errors $one_degree (the gains saturate; see the table)'" \
  "$plots/error_map.gp"

# The zones' default spans, as the encoder writes them into a block left at 0 and the decoder's
# register view reads them.
zones=$out/mem_zones.csv
echo "zone,hue_zone,first_degree,last_degree" >"$zones"
for zone in skin sky foliage; do
  "$tool" encode mem --zone "$zone" --words 2>/dev/null |
    "$tool" decode v2 - --zone "$zone" --json |
    python3 -c '
import json, sys
zone = sys.argv[1]
bounds = json.load(sys.stdin)["zone_bounds"][zone]
first, last = bounds["hue_zone_steps"]  # hue_zone: the first step low, the last high
print("%s,0x%08x,%g,%g" % ((zone, last << 16 | first) + tuple(bounds["hue_zone_degrees"])))
' "$zone" >>"$zones"
done
# Each span traced degree by degree, counter-clockwise from its first degree to its last (across
# 0 where it wraps), with its name at its middle.
awk -F, 'NR > 1 {
    colour = $1 == "skin" ? 13667419 : ($1 == "sky" ? 4886484 : 5216828)
    span = $4 >= $3 ? $4 - $3 : $4 + 360 - $3
    for (i = 0; i <= span; i++) print ($3 + i) % 360, 1.0, colour
    print ""
  }' "$zones" >"$tmp/arcs"
awk -F, 'NR > 1 {
    span = $4 >= $3 ? $4 - $3 : $4 + 360 - $3
    middle = ($3 + span / 2) * 3.14159265358979 / 180
    printf "set label \"%s\\n%g-%g\" at %.4f, %.4f center front\n", $1, $3, $4, \
      0.72 * cos(middle), 0.72 * sin(middle)
  }' "$zones" >"$tmp/zone_labels"
gnuplot -e "svg='$out/mem_zones.svg'; arcs='$tmp/arcs'; zone_labels='$tmp/zone_labels'" \
  -e "heading='memory-colour zones: default hue spans (degrees)'" "$plots/zones.gp"

status=0
# The counts encodings.md states of the memory-colour hue, from its table.
hue_counts=$(awk -F, 'NR > 1 && $1 >= -45 && $1 <= 45 { n++; if ($6 == 0) exact++ }
  END { printf "%d of the %d settings\nread back exactly, the other %d one step nearer zero", exact, n, n - exact }' \
  "$out/mem_hue.csv")
python3 -c 'import sys; sys.exit(sys.argv[1] not in open("docs/encodings.md").read())' "$hue_counts" ||
  { echo "docs/encodings.md does not say of the memory-colour hue: $hue_counts"; status=1; }
# Every picture renders in a real renderer, and docs/encodings.md shows every one of them.
for svg in "$out"/*.svg; do
  rsvg-convert -f png -o "$tmp/render.png" "$svg" 2>"$tmp/render.log" && [ -s "$tmp/render.png" ] ||
    { echo "does not render: ${svg#"$out"/}: $(cat "$tmp/render.log")"; status=1; }
  grep -q "](atlas/$(basename "$svg"))" docs/encodings.md ||
    { echo "docs/encodings.md does not show atlas/$(basename "$svg")"; status=1; }
done
for shown in $(grep -o '](atlas/[^)]*\.svg)' docs/encodings.md | sed 's/^](atlas\///; s/)$//'); do
  [ -f "$out/$shown" ] || { echo "docs/encodings.md shows atlas/$shown, which is not made"; status=1; }
done

if [ $check = 1 ]; then
  # Byte for byte what is committed, file by file.
  for file in "$out"/*; do
    name=${file#"$out"/}
    if [ ! -f "docs/atlas/$name" ]; then
      echo "not committed: docs/atlas/$name"
      status=1
    elif ! cmp -s "$file" "docs/atlas/$name"; then
      echo "differs from what the library makes: docs/atlas/$name"
      diff -u "docs/atlas/$name" "$file" | head -n 12
      status=1
    fi
  done
  for file in docs/atlas/*; do
    [ -f "$out/${file#docs/atlas/}" ] || { echo "no longer made: $file"; status=1; }
  done
  [ $status = 0 ] && echo "atlas: all $(ls "$out" | wc -l) files as committed, every picture renders"
else
  [ $status = 0 ] && echo "atlas: $(ls "$out" | wc -l) files in $out"
fi
exit $status

#!/bin/bash
# SPDX-License-Identifier: Apache-2.0
# The man page display-pp(1) renders without a warning and its examples run, and the bash
# completion offers the commands and the options of the command being typed. Both are made by
# the tool itself from the one description of its options, so they agree with its help.
# Usage: check_docs.sh MAN_PAGE COMPLETION REPOSITORY_ROOT DISPLAY_PP (paths complete from the
# root; the completion runs DISPLAY_PP, or its emulator's wrapper, as display-pp from PATH, as a
# shell does)
set -u
man=$1
completion=$2
cd "$3" || exit 1
tool=$(cd "$(dirname "$4")" && pwd)/$(basename "$4")
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
ln -s "$tool" "$bin/display-pp"
PATH=$bin:$PATH
status=0

warnings=$(groff -man -ww -z "$man" 2>&1)
if [ -n "$warnings" ]; then
  echo "groff warns about $man:"
  echo "$warnings"
  status=1
fi
for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS RECORDS 'CHANGE BITS' 'EXIT STATUS' \
  EXAMPLES 'SEE ALSO'; do
  grep -q "^\.SH $section\$" "$man" || { echo "$man has no $section section"; status=1; }
done
# Read at 80 columns, as man shows it in a terminal of that width, no line runs past the edge,
# and every form of a command's usage starts with the tool's name.
wide=$(groff -man -Tascii -rLL=80n -P-cbou "$man" 2>&1 | awk 'length > 80')
[ -z "$wide" ] || { echo "$man has lines wider than 80 columns:"; echo "$wide"; status=1; }
if grep -A1 '^\.HP' "$man" | grep -v -e '^\.HP' -e '^--$' | grep -v '^display\\-pp '; then
  echo "$man has a synopsis that does not start with display-pp"
  status=1
fi
grep -q 'version' "$man" || { echo "$man does not describe --version"; status=1; }
# The help states the header's constants through "{NAME}" placeholders: none may be left.
if grep -n '{[A-Z_]*\(:x\)\?}' "$man"; then
  echo "$man holds a constant's placeholder that the tool did not fill in"
  status=1
fi
# A text line that starts with a quote (the record format's "'#' starts one") is escaped, or roff
# would take it for a request and drop it.
grep -q "^\\\\&'#' starts one" "$man" || { echo "$man does not escape a line that starts with '"; status=1; }

# Every example of the man page runs and prints something, with its placeholders given files of
# this tree: DIR a device folder, before.hex and after.hex two v2 records.
examples=$(awk '/^\.SH EXAMPLES$/ { on = 1; next } /^\.SH / { on = 0 }
  on && /^\.nf$/ { shown = 1; next } /^\.fi$/ { shown = 0 } on && shown' "$man" |
  sed -e 's/\\-/-/g' -e 's| DIR | examples/devices/rev-10030000-split |' \
    -e 's| before\.hex | tests/tool/inputs/v2_a.hex |' -e 's| after\.hex$| tests/tool/inputs/v2_b.hex|')
[ -n "$examples" ] || { echo "$man shows no example"; status=1; }
while IFS= read -r example; do
  printed=$(bash -o pipefail -c "$example" 2>&1)
  if [ $? != 0 ] || [ -z "$printed" ] || [ "$printed" = null ]; then
    echo "the man page's example '$example' fails or prints nothing:"
    echo "$printed" | head -n 5
    status=1
  fi
done <<<"$examples"

# shellcheck disable=SC1090
source "$completion"
complete_line() {  # complete_line "WORDS...": COMPREPLY for the last word, as bash asks for it
  local line=$1
  # Split as bash splits a command line for completion: at white space, and at '=' (one of
  # COMP_WORDBREAKS), which is a word of its own.
  read -r -a COMP_WORDS <<<"${line//=/ = }"
  [ "${line: -1}" = " " ] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _display_pp
}
offers() {  # offers "WORDS..." EXPECTED...: completing the last word offers each EXPECTED
  local line=$1
  shift
  complete_line "$line"
  for want in "$@"; do
    local found=0
    for got in "${COMPREPLY[@]}"; do [ "$got" = "$want" ] && found=1; done
    if [ $found = 0 ]; then
      echo "completing '$line' does not offer $want (offers: ${COMPREPLY[*]})"
      status=1
    fi
  done
}
never() {  # never "WORDS..." UNEXPECTED: completing the last word doesn't offer UNEXPECTED
  local line=$1
  complete_line "$line"
  for got in "${COMPREPLY[@]}"; do
    [ "$got" = "$2" ] && { echo "completing '$line' offers $2"; status=1; }
  done
}
offers "display-pp " report ranges encode decode diff sweep demo help
offers "display-pp en" encode
offers "display-pp encode " v1 v2 mem
offers "display-pp encode v2 --re" --record
offers "display-pp decode --f" --file --format
offers "display-pp report --" --device --sysfs --prop --json --help
never "display-pp report --re" --record
# Values where a value belongs: the zones, the formats, folders and files.
offers "display-pp encode mem --zone " skin sky foliage
never "display-pp encode mem --zone " --record
offers "display-pp decode v2 --format " hex bin
offers "display-pp report --device examples/dev" examples/devices
offers "display-pp report --device exa" example examples
offers "display-pp encode v1 --" --caps --split --prop-file
offers "display-pp report --sysfs examples/dev" examples/devices
offers "display-pp decode v2 --file tests/tool/inputs/v2_a" tests/tool/inputs/v2_a.hex
offers "display-pp encode v2 --record tests/tool/inputs/v2_a" tests/tool/inputs/v2_a.hex
offers "display-pp diff v2 tests/tool/inputs/v2_" tests/tool/inputs/v2_a.hex tests/tool/inputs/v2_b.hex
never "display-pp diff v2 " --format
never "display-pp encode v2 --hue " --hue
# After the generation, options: the generations are not offered again.
offers "display-pp encode v2 " --hue --sat --record
never "display-pp encode v2 " v1
never "display-pp encode v2 " mem
# Only what the command takes there, from the parser's own table: a generation's options, the
# generations until one is given (also after an option), a choice's words.
never "display-pp encode mem --" --thresh
never "display-pp encode mem --" --current
never "display-pp encode mem --" --floor
never "display-pp encode mem --" --device
offers "display-pp encode mem --" --zone --hue --record
never "display-pp encode v1 --" --zone
offers "display-pp sweep v2 sat --" --device --caps
never "display-pp sweep mem sat --" --device
never "display-pp sweep v2 sat --" --zone
never "display-pp sweep v2 sat --" --offset
offers "display-pp sweep v1 hue --" --device --caps --csv
offers "display-pp sweep mem hue --" --zone --offset --amount
offers "display-pp encode v2 --current " record
offers "display-pp decode --json " v1 v2 mem
offers "display-pp decode --zone skin " v1 v2 mem
never "display-pp decode --json " --file
offers "display-pp sweep --csv v1 " hue thresh
# After --opt= the option's value, as after --opt and a space; a diff takes two files, not three.
offers "display-pp encode mem --zone=" skin sky foliage
offers "display-pp encode mem --zone=s" skin sky
never "display-pp report --caps=" --json
offers "display-pp report --caps=tests/tool/inputs/caps_n" tests/tool/inputs/caps_node.txt
offers "display-pp encode mem --zone=sky --" --hue
never "display-pp diff v2 a.hex b.hex " tests
# A folder option completes folders only; a file option files and folders.
never "display-pp report --sysfs tests/tool/inputs/caps_n" tests/tool/inputs/caps_node.txt
offers "display-pp report --sysfs tests/tool/inputs/dev" tests/tool/inputs/device-spaces
# Folders get their slash and no space only where a file or folder is completed: the function
# asks for it there (compopt works only while bash completes, so the script is read for it), and
# the registration does not, so that a word (--format=b, beside a folder bin/) stays a word.
if complete -p display-pp | grep -q -- '-o filenames'; then
  echo "display-pp is registered with -o filenames: every word would be taken for a file name"
  status=1
fi
[ "$(grep -c 'compopt -o filenames' "$completion")" = 2 ] ||
  { echo "the completion does not ask for file names where it completes files and folders"; status=1; }
# sweep: the generation, then the generation's fields, then options.
offers "display-pp sweep " v1 v2 mem
offers "display-pp sweep v1 " hue sat val cont thresh
offers "display-pp sweep mem " hue sat val
never "display-pp sweep mem " cont
offers "display-pp sweep mem sat " --zone --offset --amount --csv
offers "display-pp sweep mem sat --zone " skin sky foliage
[ $status = 0 ] && echo "man page and bash completion: as the tool describes itself"
exit $status

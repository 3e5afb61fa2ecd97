#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Every commit subject since the README's list of commit areas came in reads "area: what
# changed" with one of the listed areas, within 72 characters. Outside a git checkout (a
# source tarball) there is no history to read: it says so and skips (status 77).
# Usage: check_commit_areas.sh REPOSITORY_ROOT
cd "$1" || exit 1
if ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "not a git checkout: no commits to check"
  exit 77
fi
areas=$(awk -F'|' '/^\| Area \| For changes to \|$/ { on = 1; next }
  on && /^\|---/ { next }
  on && /^\| `/ { a = $2; gsub(/[ `]/, "", a); print a; next }
  on { exit }' README.md)
[ -n "$areas" ] || { echo "README.md has no table of commit areas"; exit 1; }
# The commit that brought the list in is the first one held to it.
since=$(git log --format=%H -S'| Area | For changes to |' --reverse -- README.md | head -n 1)
[ -n "$since" ] || { echo "the list of areas is in no commit yet"; exit 1; }
status=0
checked=0
for commit in $since $(git rev-list --reverse "$since..HEAD"); do
  subject=$(git log -1 --format=%s "$commit")
  checked=$((checked + 1))
  area=${subject%%: *}
  if [ "$area" = "$subject" ] || ! printf '%s\n' "$areas" | grep -qxF "$area"; then
    echo "$(git log -1 --format=%h "$commit") \"$subject\": no listed area (README.md, Contributing)"
    status=1
  elif [ "${#subject}" -gt 72 ]; then
    echo "$(git log -1 --format=%h "$commit") \"$subject\": longer than 72 characters"
    status=1
  fi
done
[ $status -eq 0 ] && echo "commit areas: $checked subjects, each with a listed area"
exit $status

# SPDX-License-Identifier: Apache-2.0
# bash completion for display-pp. The tool itself says what may come next (display-pp --complete),
# from the same table its parser reads, so that the completion can't offer what it refuses.
_display_pp() {
  local cur=${COMP_WORDS[COMP_CWORD]} line words=()
  # bash splits --opt=VALUE at the '=', a word of its own: the value is completed after it.
  [ "$cur" = = ] && cur=""
  COMPREPLY=()
  while IFS= read -r line; do
    case $line in
      '<files>')
        compopt -o filenames 2>/dev/null
        mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -f -- "$cur") ;;
      '<folders>')
        compopt -o filenames 2>/dev/null
        mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -d -- "$cur") ;;
      *) words+=("$line") ;;
    esac
  done < <("${COMP_WORDS[0]}" --complete "$COMP_CWORD" "${COMP_WORDS[@]}" 2>/dev/null)
  [ ${#words[@]} -gt 0 ] && mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -W "${words[*]}" -- "$cur")
}
# Where the value is a file or folder, folders complete with their slash and no space after them
# (-o filenames, set for that completion alone); a word (a command, a choice such as --format's
# bin) is never taken for a folder of the same name.
complete -F _display_pp display-pp

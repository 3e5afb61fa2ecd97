# SPDX-License-Identifier: Apache-2.0
# Sourced by the shell checks: the public header's facts as the C preprocessor reads them, so that
# no check writes them a second time. The sourcing script lives in a folder of tests/ (or sets
# header_include to the folder of display_pp.h).
# header_fact NAME prints what NAME expands to, its string pieces joined.
header_fact() {
  printf '#include "display_pp.h"\n%s\n' "$1" |
    "${HOST_CC:-cc}" -E -P -I "${header_include:-$(dirname "$0")/../../include}" -x c - |
    tail -n 1 | sed 's/" *"//g; s/^ *"//; s/" *$//'
}
log_tag=$(header_fact DISPLAY_PP_LOG_TAG)
caps_leaf=$(header_fact DISPLAY_PP_CAPS_NODE_LEAF)
split_leaf=$(header_fact DISPLAY_PP_SPLIT_NODE_LEAF)
caps_node=$(header_fact DISPLAY_PP_CAPS_NODE_PATH)
split_node=$(header_fact DISPLAY_PP_SPLIT_NODE_PATH)
caps_folder=${caps_leaf%/*}  # the folder the capability node sits in, below the driver's

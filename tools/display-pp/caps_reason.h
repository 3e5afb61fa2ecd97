// SPDX-License-Identifier: Apache-2.0
// Why a capability node gives the library no hardware revision, in the user's terms. The library
// logs only that parsing failed ("Getting HW revision failed"); the tool reads the node's text as
// the library does and names the line at fault.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_CAPS_REASON_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_CAPS_REASON_H_

#include <string>

namespace dpp::tool {

// The reason, read as the library reads the node: lines up to the first max_mixer_width= line
// (nothing after it is looked at); a line's key is what comes before its first '=' and counts as
// hw_rev or max_mixer_width when it starts with one; its value runs from the first non-space to
// the next space and is read as a decimal number, as atoi reads it. "" when the text gives a
// revision, or fails in no way the text shows (a read error, say).
std::string caps_failure_reason(const std::string& text);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_CAPS_REASON_H_

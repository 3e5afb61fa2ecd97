// SPDX-License-Identifier: Apache-2.0
// Property files as phones and shells write them: build.prop (KEY=VALUE lines, comments,
// "import" lines) and adb shell getprop dumps ("[key]: [value]", a value that may run over
// several lines), in UTF-8 with or without a byte-order mark, or UTF-16 as a Windows shell's
// redirect writes it, with CRLF or LF line ends.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_PROPERTY_TEXT_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_PROPERTY_TEXT_H_

#include <string>
#include <vector>

namespace dpp::tool {

struct PropertyLine {
  int number;              // of the line the assignment starts on, from 1
  std::string assignment;  // KEY=VALUE
};

struct PropertyText {
  std::vector<PropertyLine> assignments;
  std::vector<std::string> notes;  // "ORIGIN:LINE: ..." for each line skipped, and why
  std::string error;               // an encoding the tool cannot read, or ""
};

// `text` without the white space around it, which is no part of a key, a value or a line, as the
// platform reads build.prop.
std::string trimmed(const std::string& text);

// Splits `text` (from `origin`, as notes name it) into its assignments.
PropertyText parse_property_text(const std::string& text, const std::string& origin);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_PROPERTY_TEXT_H_

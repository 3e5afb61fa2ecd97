// SPDX-License-Identifier: Apache-2.0
// Property files as phones and shells write them: build.prop (KEY=VALUE lines, comments,
// "import" lines) and adb shell getprop dumps ("[key]: [value]", a value that may run over
// several lines), once decoded.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_PROPERTY_TEXT_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_PROPERTY_TEXT_H_

#include <optional>
#include <string>
#include <vector>

#include "device_inputs.h"

namespace dpp::tool {

struct PropertyText {
  std::vector<PropertyLine> assignments;
  std::vector<Reason> notes;   // "ORIGIN:LINE: ..." for each line skipped, and why
  std::optional<Reason> stop;  // a line that sets no key
};

// `text` without the white space around it, which is no part of a key, a value or a line, as the
// platform reads build.prop.
std::string trimmed(const std::string& text);

// Splits decoded `text` (from `origin`, as notes name it) into its assignments.
PropertyText parse_property_text(const std::string& text, const std::string& origin);

// The parsing step of a device's inputs: each property file's assignments, and each --prop's.
void parse_inputs(DeviceInputs& inputs);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_PROPERTY_TEXT_H_

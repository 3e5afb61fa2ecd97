// SPDX-License-Identifier: Apache-2.0
// Splitting one line of the capability node into its key and value.
#ifndef DISPLAY_PP_CAPS_CAPS_LINE_H_
#define DISPLAY_PP_CAPS_CAPS_LINE_H_

#include <stdint.h>

namespace dpp::caps {

// A line without a key is skipped like a line with a key the library doesn't read: both kOther.
enum class CapsKey { kOther, kHwRevision, kMaxMixerWidth };

struct CapsLine {
  CapsKey key;
  bool has_value;
  int32_t value;           // the value's number as atoi reads it (saturated); 0 without a value
  const char* value_text;  // where the value starts in the line; nullptr without one
};

// The driver prints "key=value" lines. The key is the first run without '=' (leading '='
// skipped); the value is the next run without a space after that '=', spaces before it skipped.
// The newline ending a line belongs to the value and reads as no digit. Keys are recognised by
// their beginning, so "hw_revision" is a revision line. The line ends at its first zero byte.
CapsLine parse_caps_line(const char* line);

}  // namespace dpp::caps

#endif  // DISPLAY_PP_CAPS_CAPS_LINE_H_

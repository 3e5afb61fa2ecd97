// SPDX-License-Identifier: Apache-2.0
#include "support/log_lines.h"

#include "display_pp.h"

namespace dpp::emulation {

// Builds the error and debug lines a test expects, with priorities 6 and 3 under the library's
// tag, and prints a line's fields in failure messages.
std::ostream& operator<<(std::ostream& out, const LogLine& line) {
  return out << "{" << line.priority << ", \"" << line.tag << "\", \"" << line.message << "\"}";
}

}  // namespace dpp::emulation

namespace dpp::testing {

LogLine error_line(const std::string& message) { return LogLine{6, DISPLAY_PP_LOG_TAG, message}; }
LogLine debug_line(const std::string& message) { return LogLine{3, DISPLAY_PP_LOG_TAG, message}; }

}  // namespace dpp::testing

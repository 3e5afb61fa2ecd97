// SPDX-License-Identifier: Apache-2.0
// Records every line the library logs, through the library's own log seam.
#ifndef DISPLAY_PP_TESTS_SUPPORT_LOG_CAPTURE_H_
#define DISPLAY_PP_TESTS_SUPPORT_LOG_CAPTURE_H_

#include <ostream>
#include <string>
#include <vector>

namespace dpp::testing {

struct LogLine {
  int priority;
  std::string tag;
  std::string message;
  bool operator==(const LogLine& other) const {
    return priority == other.priority && tag == other.tag && message == other.message;
  }
};
std::ostream& operator<<(std::ostream& out, const LogLine& line);

// An error line of the library, as every failure message is.
LogLine error_line(const std::string& message);
// A debug line of the library.
LogLine debug_line(const std::string& message);

// Installs the sink while alive; one at a time.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The lines logged so far, which are then forgotten.
  std::vector<LogLine> take();
};

}  // namespace dpp::testing

#endif  // DISPLAY_PP_TESTS_SUPPORT_LOG_CAPTURE_H_

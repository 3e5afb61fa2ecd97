// SPDX-License-Identifier: Apache-2.0
// Every line the library logs, recorded through its own log seam while a capture is alive: the
// tests compare the lines, the tool shows them as the library's reasons.
#ifndef DISPLAY_PP_EMULATION_LOG_CAPTURE_H_
#define DISPLAY_PP_EMULATION_LOG_CAPTURE_H_

#include <string>
#include <vector>

namespace dpp::emulation {

struct LogLine {
  int priority;
  std::string tag;
  std::string message;
  bool operator==(const LogLine& other) const {
    return priority == other.priority && tag == other.tag && message == other.message;
  }
};

// Installs the library's log sink while alive; one at a time. The sink may be called from any
// thread.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The lines logged so far, which are then forgotten.
  std::vector<LogLine> take();
};

}  // namespace dpp::emulation

#endif  // DISPLAY_PP_EMULATION_LOG_CAPTURE_H_

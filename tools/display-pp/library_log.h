// SPDX-License-Identifier: Apache-2.0
// The library's own log lines, captured around a call, so that the tool can show why a query
// failed in the library's words. The tool links the testing archive, whose log seam has a sink.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_LIBRARY_LOG_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_LIBRARY_LOG_H_

#include <string>
#include <vector>

#include "log_capture.h"

namespace dpp::tool {

// Captures the library's error lines while alive.
class LibraryLog {
 public:
  // The error lines logged since the last call, which are then forgotten.
  std::vector<std::string> take();

 private:
  emulation::LogCapture capture_;
};

// Lines as one reason: "A; B".
std::string joined(const std::vector<std::string>& lines);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_LIBRARY_LOG_H_

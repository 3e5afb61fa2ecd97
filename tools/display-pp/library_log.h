// SPDX-License-Identifier: Apache-2.0
// The library's own log lines, captured around a call, so that the tool can show why a query
// failed in the library's words. The tool links the testing archive, whose log seam has a sink.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_LIBRARY_LOG_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_LIBRARY_LOG_H_

#include <string>
#include <vector>

namespace dpp::tool {

// The library's error lines from now on. One capture serves the whole process, so that a query
// made while another command's lines are being gathered (the revision behind a failed v1 encode)
// leaves the outer capture in place.
class LibraryLog {
 public:
  LibraryLog();  // forgets what was logged before
  // The error lines logged since the last call, which are then forgotten.
  std::vector<std::string> take();
};

// Lines as one reason: "A; B".
std::string joined(const std::vector<std::string>& lines);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_LIBRARY_LOG_H_

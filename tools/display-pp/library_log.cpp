// SPDX-License-Identifier: Apache-2.0
#include "library_log.h"

#include <android/log.h>

#include "cli.h"
#include "log_capture.h"

namespace dpp::tool {
namespace {

// Made on first use and kept: the tool is single-threaded and the sink outlives every call.
emulation::LogCapture& process_capture() {
  static emulation::LogCapture capture;
  return capture;
}

}  // namespace

LibraryLog::LibraryLog() { (void)process_capture().take(); }

std::vector<std::string> LibraryLog::take() {
  std::vector<std::string> errors;
  for (emulation::LogLine& line : process_capture().take()) {
    if (line.priority >= ANDROID_LOG_ERROR) errors.push_back(std::move(line.message));
  }
  return errors;
}

std::string joined(const std::vector<std::string>& lines) { return joined(lines, "; "); }

}  // namespace dpp::tool

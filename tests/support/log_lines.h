// SPDX-License-Identifier: Apache-2.0
// The library's log lines as the tests compare them: the emulation's capture, and the lines the
// library writes.
#ifndef DISPLAY_PP_TESTS_SUPPORT_LOG_LINES_H_
#define DISPLAY_PP_TESTS_SUPPORT_LOG_LINES_H_

#include <ostream>
#include <string>

#include "log_capture.h"

namespace dpp::testing {

using emulation::LogCapture;
using emulation::LogLine;

// An error line of the library, as every failure message is.
LogLine error_line(const std::string& message);
// A debug line of the library.
LogLine debug_line(const std::string& message);

}  // namespace dpp::testing

namespace dpp::emulation {
// gtest prints a line by its fields (found by argument-dependent lookup).
std::ostream& operator<<(std::ostream& out, const LogLine& line);
}  // namespace dpp::emulation

#endif  // DISPLAY_PP_TESTS_SUPPORT_LOG_LINES_H_

// SPDX-License-Identifier: Apache-2.0
// The library's log lines about its two nodes, as the tests expect them: one list, so that a
// message the library changes is changed here once for every suite that checks it.
#ifndef DISPLAY_PP_TESTS_SUPPORT_NODE_MESSAGES_H_
#define DISPLAY_PP_TESTS_SUPPORT_NODE_MESSAGES_H_

#include "support/log_lines.h"

namespace dpp::testing {

// The capability node: the reader's messages, then the getters'.
namespace caps_log {
inline const LogLine kOpenFailed = error_line("Opening GRX Capabilities SysFs failed!");
inline const LogLine kOutOfMemory = error_line("Out of memory: Reading GRX Capabilities failed!");
inline const LogLine kBadRevision = error_line("Error parsing the HW Revision!");
inline const LogLine kBadWidth = error_line("Error parsing Max Mixer Width!");
inline const LogLine kRevisionFailed = error_line("Getting HW revision failed");
inline const LogLine kWidthFailed = error_line("Getting max mixer width failed!");
}  // namespace caps_log

// The split node.
namespace split_log {
inline const LogLine kOpenFailed = error_line("Opening KVX FB Split node failed!");
inline const LogLine kOutOfMemory = error_line("Out of memory: Reading KVX FB Split failed!");
inline const LogLine kReadFailed = error_line("Failure in reading KVX FB Split data!");
inline const LogLine kParseFailed = error_line("Failure in parsing KVX FB Split data");
}  // namespace split_log

}  // namespace dpp::testing

#endif  // DISPLAY_PP_TESTS_SUPPORT_NODE_MESSAGES_H_

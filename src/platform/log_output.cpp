// SPDX-License-Identifier: Apache-2.0
// The shipped library's log output: the Android log, and nothing else.
#include <android/log.h>

#include "platform/log.h"

namespace dpp::platform {

// Formatted once, by log(): the line goes to the log as it is. __android_log_print is liblog's
// interface that logging interposers and test harnesses hook; a line is logged on a failure path
// only, so the second pass over "%s" costs nothing that matters.
void write_line(int priority, const char* line) {
  __android_log_print(priority, kLogTag, "%s", line);
}

}  // namespace dpp::platform

// SPDX-License-Identifier: Apache-2.0
#include "platform/log.h"

#include <stdarg.h>
#include <stdio.h>

namespace dpp::platform {
namespace {

// liblog itself truncates a formatted message at 1024 bytes; our messages are far shorter.
constexpr int kLogLineMax = 1024;

// A message longer than the line is cut, as liblog would cut it; there is nothing else to do.
__attribute__((format(printf, 2, 0))) void format_line(char (&line)[kLogLineMax],
                                                       const char* format, va_list args) {
  (void)vsnprintf(line, sizeof(line), format, args);
}

}  // namespace

void log(int priority, const char* format, ...) {
  char line[kLogLineMax];
  va_list args;
  va_start(args, format);
  format_line(line, format, args);
  va_end(args);
  write_line(priority, line);
}

}  // namespace dpp::platform

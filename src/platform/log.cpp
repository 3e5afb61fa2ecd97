// SPDX-License-Identifier: Apache-2.0
#include "platform/log.h"

#include <android/log.h>

#include <stdarg.h>
#include <stdio.h>

#ifdef DISPLAY_PP_TEST_HOOKS
#include "platform/atomic_word.h"

#include "platform/internal.h"
#endif

namespace dpp::platform {
namespace {

// liblog itself truncates a formatted message at 1024 bytes; our messages are far shorter.
constexpr int kLogLineMax = 1024;

#ifdef DISPLAY_PP_TEST_HOOKS
AtomicWord<dpp_internal_log_sink> g_log_sink{nullptr};
#endif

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

#ifdef DISPLAY_PP_TEST_HOOKS
  if (dpp_internal_log_sink sink = g_log_sink.load_acquire()) {
    sink(priority, kLogTag, line);
  }
#endif
  // Formatted once, here: the line goes to the log as it is. __android_log_print is liblog's
  // interface that logging interposers and test harnesses hook; a line is logged on a failure
  // path only, so the second pass over "%s" costs nothing that matters.
  __android_log_print(priority, kLogTag, "%s", line);
}

}  // namespace dpp::platform

#ifdef DISPLAY_PP_TEST_HOOKS
void dpp_internal_set_log_sink(dpp_internal_log_sink sink) {
  dpp::platform::g_log_sink.store_release(sink);
}
#endif

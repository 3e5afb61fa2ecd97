#include "platform/log.h"

#include <android/log.h>

#include <cstdarg>
#include <cstdio>

#ifdef DISPLAY_PP_TEST_HOOKS
#include <atomic>

#include "platform/internal.h"
#endif

namespace dpp::platform {
namespace {

// liblog itself truncates a formatted message at 1024 bytes; our messages are far shorter.
constexpr int kLogLineMax = 1024;

#ifdef DISPLAY_PP_TEST_HOOKS
std::atomic<dpp_internal_log_sink> g_log_sink{nullptr};
#endif

// A message longer than the line is cut, as liblog would cut it; there is nothing else to do.
__attribute__((format(printf, 2, 0))) void format_line(char (&line)[kLogLineMax],
                                                       const char* format, va_list args) {
  (void)std::vsnprintf(line, sizeof(line), format, args);
}

}  // namespace

void log(int priority, const char* format, ...) {
  char line[kLogLineMax];
  va_list args;
  va_start(args, format);
  format_line(line, format, args);
  va_end(args);

#ifdef DISPLAY_PP_TEST_HOOKS
  if (dpp_internal_log_sink sink = g_log_sink.load(std::memory_order_acquire)) {
    sink(priority, kLogTag, line);
  }
#endif
  // Formatted once, here: the line goes to the log as it is.
  __android_log_write(priority, kLogTag, line);
}

}  // namespace dpp::platform

#ifdef DISPLAY_PP_TEST_HOOKS
void dpp_internal_set_log_sink(dpp_internal_log_sink sink) {
  dpp::platform::g_log_sink.store(sink, std::memory_order_release);
}
#endif

// SPDX-License-Identifier: Apache-2.0
// The testing archive's log output: each line is shown to the sink a test or the tool installed
// (private/display_pp_testing.h), then goes to the Android log as in the shipped library.
#include <android/log.h>

#include "platform/atomic_word.h"
#include "platform/log.h"
#include "private/display_pp_testing.h"

namespace dpp::platform {
namespace {

AtomicWord<display_pp_testing_log_sink> g_log_sink{nullptr};

}  // namespace

void write_line(int priority, const char* line) {
  if (display_pp_testing_log_sink sink = g_log_sink.load_acquire()) sink(priority, kLogTag, line);
  __android_log_print(priority, kLogTag, "%s", line);
}

}  // namespace dpp::platform

void display_pp_testing_set_log_sink(display_pp_testing_log_sink sink) {
  dpp::platform::g_log_sink.store_release(sink);
}

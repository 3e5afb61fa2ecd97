// SPDX-License-Identifier: Apache-2.0
#include "log_capture.h"

#include <mutex>

#include "private/display_pp_testing.h"

namespace dpp::emulation {
namespace {

// Logged lines collect in one global list, because the sink is a plain function without a context
// argument; the mutex covers calls from several threads.
std::mutex g_mutex;
std::vector<LogLine> g_lines;

void record(int priority, const char* tag, const char* message) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_lines.push_back(LogLine{priority, tag, message});
}

}  // namespace

LogCapture::LogCapture() {
  // Drops lines left by an earlier capture before recording starts.
  take();
  display_pp_testing_set_log_sink(record);
}

LogCapture::~LogCapture() { display_pp_testing_set_log_sink(nullptr); }

std::vector<LogLine> LogCapture::take() {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<LogLine> taken;
  taken.swap(g_lines);
  return taken;
}

}  // namespace dpp::emulation

// SPDX-License-Identifier: Apache-2.0
#include "library_log.h"

#include "display_pp_testing.h"

namespace dpp::tool {
namespace {

constexpr int kErrorPriority = 6;
std::vector<std::string> g_lines;

void record(int priority, const char*, const char* message) {
  if (priority >= kErrorPriority) g_lines.emplace_back(message);
}

}  // namespace

LibraryLog::LibraryLog() {
  g_lines.clear();
  display_pp_testing_set_log_sink(record);
}

LibraryLog::~LibraryLog() { display_pp_testing_set_log_sink(nullptr); }

std::vector<std::string> LibraryLog::take() {
  std::vector<std::string> lines;
  lines.swap(g_lines);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : "; ") + line;
  return out;
}

}  // namespace dpp::tool

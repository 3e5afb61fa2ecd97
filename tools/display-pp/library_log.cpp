// SPDX-License-Identifier: Apache-2.0
#include "library_log.h"

namespace dpp::tool {
namespace {

constexpr int kErrorPriority = 6;

}  // namespace

std::vector<std::string> LibraryLog::take() {
  std::vector<std::string> errors;
  for (emulation::LogLine& line : capture_.take()) {
    if (line.priority >= kErrorPriority) errors.push_back(std::move(line.message));
  }
  return errors;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : "; ") + line;
  return out;
}

}  // namespace dpp::tool

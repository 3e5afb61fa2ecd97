// SPDX-License-Identifier: Apache-2.0
#include "caps_reason.h"

#include <cctype>
#include <cstdint>

#include "args.h"
#include "output.h"

namespace dpp::tool {
namespace {

constexpr char kRevisionKey[] = "hw_rev";
constexpr char kWidthKey[] = "max_mixer_width";

struct Line {
  std::string key;
  bool has_value = false;
  std::string value;
};

Line split_line(const std::string& text) {
  Line line;
  size_t p = text.find_first_not_of('=');
  if (p == std::string::npos) return line;
  const size_t equals = text.find('=', p);
  line.key = text.substr(p, equals == std::string::npos ? std::string::npos : equals - p);
  p = equals == std::string::npos ? text.size() : equals + 1;
  p = text.find_first_not_of(' ', p);
  if (p == std::string::npos) return line;
  line.has_value = true;
  line.value = text.substr(p, text.find(' ', p) - p);
  return line;
}

// The value as atoi reads it: white space, a sign, digits up to the first other character.
int64_t atoi_value(const std::string& value) {
  size_t p = 0;
  while (p < value.size() && std::isspace(static_cast<unsigned char>(value[p]))) ++p;
  const bool negative = p < value.size() && value[p] == '-';
  if (p < value.size() && (value[p] == '-' || value[p] == '+')) ++p;
  int64_t magnitude = 0;
  for (; p < value.size() && value[p] >= '0' && value[p] <= '9'; ++p) {
    if (magnitude <= INT64_C(1) << 32) magnitude = magnitude * 10 + (value[p] - '0');
  }
  return negative ? -magnitude : magnitude;
}

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::string caps_failure_reason(const std::string& text) {
  if (text.empty()) return "the capability node is empty";
  int revision_line = 0;
  std::string revision_value;
  size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    // A line keeps its newline, as the library's reader keeps it: "hw_rev=" then a newline has
    // the value "\n", which reads as 0, and only a last line without one has no value at all.
    const size_t newline = text.find('\n', start);
    const size_t end = newline == std::string::npos ? text.size() : newline + 1;
    const Line line = split_line(text.substr(start, end - start));
    start = end;
    if (starts_with(line.key, kRevisionKey)) {
      if (!line.has_value) return format("line %d: %s= has no value", number, kRevisionKey);
      revision_line = number;
      revision_value = line.value;
    } else if (starts_with(line.key, kWidthKey)) {
      if (!line.has_value) return format("line %d: %s= has no value", number, kWidthKey);
      if (revision_line == 0) {
        return format("line %d: %s= comes before any %s= line, and nothing after it is read",
                      number, kWidthKey, kRevisionKey);
      }
      break;
    }
  }
  if (revision_line == 0) return format("no %s= line", kRevisionKey);
  if (atoi_value(revision_value) == 0) {
    // The newline is part of the value as read, but not what a reader of the node sees.
    if (!revision_value.empty() && revision_value.back() == '\n') revision_value.pop_back();
    if (revision_value.empty()) {
      return format("line %d: %s= has an empty value, which reads as 0: no revision", revision_line,
                    kRevisionKey);
    }
    return format("line %d: the %s= value %s reads as 0, no revision: it is a decimal number",
                  revision_line, kRevisionKey, shown(revision_value).c_str());
  }
  return std::string();
}

}  // namespace dpp::tool

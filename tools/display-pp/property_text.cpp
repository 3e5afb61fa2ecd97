// SPDX-License-Identifier: Apache-2.0
#include "property_text.h"

#include <cstdint>
#include <sstream>

#include "args.h"
#include "output.h"
#include "text_decoding.h"

namespace dpp::tool {
namespace {

// "[key]: [value]", as adb shell getprop prints a property, as "key=value"; "" when it is not.
std::string from_getprop(const std::string& content) {
  const size_t middle = content.find("]: [");
  if (content.size() < 6 || content[0] != '[' || content.back() != ']' ||
      middle == std::string::npos) {
    return std::string();
  }
  return content.substr(1, middle - 1) + "=" +
         content.substr(middle + 4, content.size() - middle - 5);
}

}  // namespace

std::string trimmed(const std::string& text) {
  const char* space = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

PropertyText parse_property_text(const std::string& raw, const std::string& origin) {
  PropertyText result;
  const std::string text = decoded_text(raw, origin, result.error);
  if (!result.error.empty()) return result;
  std::istringstream in(text);
  std::string line;
  std::string pending;  // a getprop value that runs over several lines, so far
  int pending_number = 0;
  for (int number = 1; std::getline(in, line); ++number) {
    // CRLF, and CR CR LF as a Windows shell's redirect of adb's CRLF writes it.
    while (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string content = trimmed(line);
    if (!pending.empty()) {
      if (!from_getprop(content).empty()) {
        // A value that never closed (adb cut it short) ends where the next property starts.
        result.notes.push_back(
            format("%s:%d: a getprop value cut short skipped: line %d is the "
                   "next property",
                   origin.c_str(), pending_number, number));
        pending.clear();
      } else {
        // The closing line loses its trailing blanks, as the value's first line does.
        const std::string closing = line.substr(0, line.find_last_not_of(" \t\v\f") + 1);
        pending += "\n" + closing;
        if (!closing.empty() && closing.back() == ']') {
          result.assignments.push_back({pending_number, from_getprop(pending)});
          pending.clear();
        }
        continue;
      }
    }
    if (content.empty() || content[0] == '#') continue;  // blank lines and comments
    const std::string getprop = from_getprop(content);
    if (!getprop.empty()) {
      result.assignments.push_back({number, getprop});
    } else if (content[0] == '[' && content.find("]: [") != std::string::npos) {
      pending = content;  // its value goes on on the next lines
      pending_number = number;
    } else if (content.compare(0, 7, "import ") == 0) {
      result.notes.push_back(format("%s:%d: %s skipped: the tool reads no imported file",
                                    origin.c_str(), number, shown(content).c_str()));
    } else if (content.find('=') != std::string::npos && content[0] != '=') {
      result.assignments.push_back({number, content});
    } else {
      result.notes.push_back(
          format("%s:%d: %s skipped: neither KEY=VALUE (build.prop) nor "
                 "[key]: [value] (adb shell getprop)",
                 origin.c_str(), number, shown(content).c_str()));
    }
  }
  if (!pending.empty()) {
    result.notes.push_back(
        format("%s:%d: a getprop value that never ends skipped", origin.c_str(), pending_number));
  }
  return result;
}

}  // namespace dpp::tool

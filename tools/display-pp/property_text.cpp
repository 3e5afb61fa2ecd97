// SPDX-License-Identifier: Apache-2.0
#include "property_text.h"

#include <cstdint>
#include <sstream>
#include <utility>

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

namespace {

// KEY=VALUE as a property: the key and value without the blanks around them. Nothing when no
// key is there.
std::optional<PropertyLine> split_assignment(int number, const std::string& assignment) {
  const size_t equals = assignment.find('=');
  if (equals == std::string::npos) return std::nullopt;
  PropertyLine line{number, assignment, trimmed(assignment.substr(0, equals)),
                    trimmed(assignment.substr(equals + 1))};
  if (line.key.empty()) return std::nullopt;
  return line;
}

}  // namespace

PropertyText parse_property_text(const std::string& text, const std::string& origin) {
  PropertyText result;
  const auto where = [](int number) { return "{=}:" + std::to_string(number) + ": "; };
  std::vector<std::pair<int, std::string>> assignments;
  std::istringstream in(text);
  std::string line;
  std::string pending;  // a getprop value that runs over several lines, so far
  int pending_number = 0;
  for (int number = 1; std::getline(in, line); ++number) {
    while (!line.empty() && line.back() == '\r') line.pop_back();  // a CR that ends the text
    const std::string content = trimmed(line);
    if (!pending.empty()) {
      if (!from_getprop(content).empty()) {
        // A value that never closed (adb cut it short) ends where the next property starts.
        result.notes.push_back({Reason::Kind::kNote,
                                where(pending_number) + "a getprop value cut short skipped: line " +
                                    std::to_string(number) + " is the next property",
                                {origin}});
        pending.clear();
      } else {
        // The closing line loses its trailing blanks, as the value's first line does.
        const std::string closing = line.substr(0, line.find_last_not_of(" \t\v\f") + 1);
        pending += "\n" + closing;
        if (!closing.empty() && closing.back() == ']') {
          assignments.emplace_back(pending_number, from_getprop(pending));
          pending.clear();
        }
        continue;
      }
    }
    if (content.empty() || content[0] == '#') continue;  // blank lines and comments
    const std::string getprop = from_getprop(content);
    if (!getprop.empty()) {
      assignments.emplace_back(number, getprop);
    } else if (content[0] == '[' && content.find("]: [") != std::string::npos) {
      pending = content;  // its value goes on on the next lines
      pending_number = number;
    } else if (content.compare(0, 7, "import ") == 0) {
      result.notes.push_back({Reason::Kind::kNote,
                              where(number) + "{} skipped: the tool reads no imported file",
                              {origin, content}});
    } else if (content.find('=') != std::string::npos && content[0] != '=') {
      assignments.emplace_back(number, content);
    } else {
      result.notes.push_back({Reason::Kind::kNote,
                              where(number) + "{} skipped: neither KEY=VALUE (build.prop) nor "
                                              "[key]: [value] (adb shell getprop)",
                              {origin, content}});
    }
  }
  if (!pending.empty()) {
    result.notes.push_back({Reason::Kind::kNote,
                            where(pending_number) + "a getprop value that never ends skipped",
                            {origin}});
  }
  for (const auto& [number, assignment] : assignments) {
    std::optional<PropertyLine> property = split_assignment(number, assignment);
    if (!property) {
      result.stop =
          Reason{Reason::Kind::kTrouble, where(number) + "not KEY=VALUE: {}", {origin, assignment}};
      break;
    }
    result.assignments.push_back(std::move(*property));
  }
  return result;
}

void parse_inputs(DeviceInputs& inputs) {
  if (inputs.stop) return;
  for (DeviceInput& input : inputs.files) {
    if (is_node(input.role) || !input.text) continue;
    PropertyText parsed = parse_property_text(*input.text, input.named);
    inputs.notes.insert(inputs.notes.end(), parsed.notes.begin(), parsed.notes.end());
    if (parsed.stop) {
      inputs.stop = std::move(parsed.stop);
      return;
    }
    input.assignments = std::move(parsed.assignments);
  }
  // The option parser took only KEY=VALUE with a key.
  for (const std::string& assignment : inputs.prop_options) {
    if (std::optional<PropertyLine> property = split_assignment(0, assignment)) {
      inputs.props.push_back(std::move(*property));
    }
  }
}

}  // namespace dpp::tool

// SPDX-License-Identifier: Apache-2.0
#include "property_text.h"

#include <cstdint>
#include <sstream>

#include "args.h"
#include "output.h"

namespace dpp::tool {
namespace {

void append_utf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// UTF-16 (after its byte-order mark) as UTF-8, or false when it is not well formed.
bool utf16_to_utf8(const std::string& bytes, bool big_endian, std::string& out) {
  if (bytes.size() % 2 != 0) return false;
  const auto unit = [&](size_t i) {
    const auto high = static_cast<uint8_t>(bytes[big_endian ? i : i + 1]);
    const auto low = static_cast<uint8_t>(bytes[big_endian ? i + 1 : i]);
    return static_cast<uint32_t>(high << 8 | low);
  };
  out.clear();
  for (size_t i = 0; i < bytes.size(); i += 2) {
    uint32_t code = unit(i);
    if (code >= 0xD800 && code <= 0xDBFF) {  // a surrogate pair
      if (i + 2 >= bytes.size()) return false;
      const uint32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
      return false;
    }
    append_utf8(out, code);
  }
  return true;
}

// The text as UTF-8: a UTF-8 byte-order mark dropped, UTF-16 (with its mark, or without one but
// with every other byte zero, as some shells write it) decoded.
std::string decoded(const std::string& text, const std::string& origin, std::string& error) {
  const auto starts = [&](const char* mark) { return text.compare(0, 2, mark, 2) == 0; };
  if (text.compare(0, 3, "\xEF\xBB\xBF", 3) == 0) return text.substr(3);
  bool utf16 = false;
  bool big_endian = false;
  std::string body = text;
  if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
    utf16 = true;
    big_endian = starts("\xFE\xFF");
    body = text.substr(2);
  } else if (text.size() >= 4 && text.size() % 2 == 0 && text[1] == '\0' && text[3] == '\0') {
    utf16 = true;  // little-endian without a mark: ASCII with a zero after each byte
  }
  if (!utf16) return text;
  std::string out;
  if (!utf16_to_utf8(body, big_endian, out)) {
    error = shown(origin) + " is neither UTF-8 nor well-formed UTF-16: save it as UTF-8";
  }
  return out;
}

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
  const std::string text = decoded(raw, origin, result.error);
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

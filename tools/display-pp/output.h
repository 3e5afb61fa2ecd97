// SPDX-License-Identifier: Apache-2.0
// What a command prints, gathered before anything is written, so that a usage error found
// half-way leaves nothing half-printed. Text for people, JSON for scripts.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_OUTPUT_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_OUTPUT_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dpp::tool {

// A JSON value built by hand: objects keep their insertion order.
class Json {
 public:
  static Json object() { return Json(Kind::kObject); }
  static Json array() { return Json(Kind::kArray); }
  static Json number(int64_t value);
  static Json string(const std::string& value);
  static Json boolean(bool value);
  static Json null();
  static Json hex(uint32_t word);  // "0x%08x"
  // A number written as `text`, which must be a JSON number (an exact decimal, say).
  static Json number_text(const std::string& text);

  Json& set(const std::string& key, Json value);  // objects
  Json& push(Json value);                         // arrays
  std::string dump() const;

 private:
  enum class Kind { kObject, kArray, kScalar };
  explicit Json(Kind kind) : kind_(kind) {}
  Kind kind_;
  std::string scalar_;
  std::vector<std::pair<std::string, Json>> members_;
};

std::string hex_word(uint32_t word);  // 0x0000abcd
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The system's text for an errno value (thread-safe, unlike strerror).
std::string system_error_text(int error);

// Notes for standard error (a clamped setting, an option without effect): gathered while a
// command runs, printed by main whatever the command's status.
void note(const std::string& text);
std::vector<std::string> take_notes();
// The notes gathered so far, left in place: a JSON report carries them too.
const std::vector<std::string>& pending_notes();

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_OUTPUT_H_

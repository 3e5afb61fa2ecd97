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
  Json* find(const std::string& key);             // an object's member, or nullptr
  std::string dump() const;
  bool is_null() const { return kind_ == Kind::kScalar && scalar_ == "null"; }
  bool is_empty() const { return kind_ != Kind::kScalar && members_.empty(); }

 private:
  enum class Kind { kObject, kArray, kScalar };
  explicit Json(Kind kind) : kind_(kind) {}
  Kind kind_;
  std::string scalar_;
  std::vector<std::pair<std::string, Json>> members_;
};

// What a command found, gathered as it is found and written once, as text or as one JSON
// object: each field is given once, with its JSON key and value and its text label and text, so
// that the two forms can't say different things.
class Result {
 public:
  enum class Form { kText, kJson, kCsv };
  Result(const char* command, bool json) : Result(command, json ? Form::kJson : Form::kText) {}
  Result(const char* command, Form form);
  bool json() const { return form_ == Form::kJson; }

  // JSON members by key, in order.
  using Members = std::vector<std::pair<const char*, Json>>;

  // One value: "LABEL               TEXT" in the text (the label column is this one's), "KEY":
  // VALUE in the JSON, with the members `also` that the same text line shows ("0x2 (skin)").
  Result& field(const char* key, const char* label, Json value, const std::string& text,
                const Members& also = {});
  // Values the text shows as a block of lines of their own (a list under a heading, a zone per
  // line): the members and those lines, from one call.
  Result& block(const Members& members, const std::string& text);
  // What the command was asked (the generation, the field): the text's reader typed it, and
  // only the JSON carries it, for a script that reads many outputs.
  Result& asked(const char* key, Json value);
  // A note on what was found: "  note: LINE" in the text, an entry of "notes" in the JSON.
  Result& note(const std::string& line);
  // Why the command found nothing to show: the JSON's "error", or in the text a line of
  // standard error (standard output then holds nothing). The one channel of a failure.
  Result& failure(const std::string& why);
  const std::vector<std::string>& notes() const { return notes_; }
  // The JSON carries "notes" (these, then the tool's own notes of standard error) even when
  // there are none.
  void keep_notes() { notes_member_ = true; }

  // A table: aligned text columns, CSV (the table alone), or the JSON member `key`, an object per
  // row. A cell whose JSON is null is left out of its row's object.
  struct Column {
    const char* key;     // the JSON member and the CSV header
    const char* header;  // the text header
    unsigned gap;        // spaces before the column in the text
    unsigned width;      // right-aligned to it; the last column is left-aligned
  };
  struct Cell {
    Json json;
    std::string text;
    std::string csv;  // the text, unless given
  };
  Result& table(const char* key, std::vector<Column> columns);
  Result& row(std::vector<Cell> cells);

  // The whole output, "result" last: the library's answer, in both forms when `result_line`.
  std::string render(int32_t result, bool result_line = true);

 private:
  std::string table_text() const;
  Form form_;
  const char* table_key_ = nullptr;
  std::vector<Column> columns_;
  std::vector<std::vector<Cell>> rows_;
  Json object_ = Json::object();
  std::string text_;
  std::vector<std::string> notes_;
  bool failed_ = false;
  bool notes_member_ = false;
};

// "LABEL               TEXT\n": a labelled line of the text, its label in the one label column
// of every command's output.
std::string labelled(const std::string& label, const std::string& text);

// The one wording of a failure of the library's, in every command.
std::string library_failure(const std::string& reason);

std::string hex_word(uint32_t word);  // 0x0000abcd
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The system's text for an errno value (thread-safe, unlike strerror).
std::string system_error_text(int error);

// Notes for standard error (a clamped setting, an option without effect): gathered while a
// command runs, printed by main whatever the command's status.
void note(const std::string& text);
std::vector<std::string> take_notes();

// Why a command found nothing to show, for standard error: printed by main after the notes, as
// "display-pp: TEXT". A failure's text form; its JSON form is the object's "error".
void failure_line(const std::string& text);
std::vector<std::string> take_failure_lines();

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_OUTPUT_H_

// SPDX-License-Identifier: Apache-2.0
#include "output.h"

#include <cstdarg>
#include <cstdio>
#include <system_error>

namespace dpp::tool {

// Builds a command's answer once and writes it as text, CSV or JSON. Json is a small tree: scalars
// hold their finished text, objects and arrays hold members in the order added, and dump() joins
// them recursively. Result fills a Json object and the text side by side as fields, rows and notes
// come in, and render() picks the form at the end. Notes made outside a Result gather in one
// process-wide list, which JSON output copies and take_notes() empties.
Json Json::number(int64_t value) {
  Json json(Kind::kScalar);
  json.scalar_ = std::to_string(value);
  return json;
}

namespace {

// The length of the well-formed UTF-8 sequence at `i` (shortest form, no surrogate, at most
// U+10FFFF), or 0 when the byte there starts none.
size_t utf8_sequence(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

Json Json::string(const std::string& value) {
  Json json(Kind::kScalar);
  json.scalar_ = "\"";
  for (size_t i = 0; i < value.size();) {
    const char c = value[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json.scalar_ += '\\';
      json.scalar_ += c;
    } else if (byte == 0 || byte >= 0x80) {
      // UTF-8 goes out as it is; any other byte, and a zero byte, which would end the text of
      // many a reader, as the \xHH that shown() writes in the text: JSON strings are UTF-8.
      const size_t length = byte == 0 ? 0 : utf8_sequence(value, i);
      if (length == 0) {
        json.scalar_ += format("\\\\x%02x", byte);
      } else {
        json.scalar_.append(value, i, length);
        i += length;
        continue;
      }
    } else if (byte < 0x20) {
      json.scalar_ += format("\\u%04x", byte);
    } else {
      json.scalar_ += c;
    }
    ++i;
  }
  json.scalar_ += "\"";
  return json;
}

Json Json::boolean(bool value) {
  Json json(Kind::kScalar);
  json.scalar_ = value ? "true" : "false";
  return json;
}

Json Json::null() {
  Json json(Kind::kScalar);
  json.scalar_ = "null";
  return json;
}

Json Json::hex(uint32_t word) { return string(hex_word(word)); }

Json Json::number_text(const std::string& text) {
  Json json(Kind::kScalar);
  // Goes into the output as it is, so the caller must pass a valid JSON number.
  json.scalar_ = text;
  return json;
}

Json& Json::set(const std::string& key, Json value) {
  // Appends without looking for the key: setting one twice writes it twice, and find() returns the
  // first.
  members_.emplace_back(key, std::move(value));
  return *this;
}

Json* Json::find(const std::string& key) {
  for (auto& [name, value] : members_) {
    // Points into the members, so use it before anything more is added to this object.
    if (name == key) return &value;
  }
  return nullptr;
}

Json& Json::push(Json value) {
  // Array entries carry an empty name, which dump() leaves out.
  members_.emplace_back(std::string(), std::move(value));
  return *this;
}

std::string Json::dump() const {
  if (kind_ == Kind::kScalar) return scalar_;
  std::string out = kind_ == Kind::kObject ? "{" : "[";
  for (size_t i = 0; i < members_.size(); ++i) {
    if (i != 0) out += ", ";
    if (kind_ == Kind::kObject) out += string(members_[i].first).dump() + ": ";
    out += members_[i].second.dump();
  }
  return out + (kind_ == Kind::kObject ? "}" : "]");
}

std::string hex_word(uint32_t word) { return format("0x%08x", word); }

namespace {
std::vector<std::string> g_notes;
}  // namespace

Result::Result(const char* command, Form form) : form_(form) {
  object_.set("command", Json::string(command));
}

Result& Result::table(const char* key, std::vector<Column> columns) {
  // Must run before the first row(), which finds the array by this key.
  table_key_ = key;
  columns_ = std::move(columns);
  object_.set(key, Json::array());
  return *this;
}

Result& Result::row(std::vector<Cell> cells) {
  Json entry = Json::object();
  for (size_t i = 0; i < cells.size() && i < columns_.size(); ++i) {
    // A null cell is left out of the row's object, not written as null. The text table still shows
    // its text.
    if (!cells[i].json.is_null()) entry.set(columns_[i].key, cells[i].json);
  }
  object_.find(table_key_)->push(std::move(entry));
  rows_.push_back(std::move(cells));
  return *this;
}

std::string Result::table_text() const {
  const bool csv = form_ == Form::kCsv;
  std::vector<std::vector<std::string>> lines(1);
  for (const Column& column : columns_) lines[0].emplace_back(csv ? column.key : column.header);
  for (const std::vector<Cell>& cells : rows_) {
    lines.emplace_back();
    for (const Cell& cell : cells)
      lines.back().push_back(csv && !cell.csv.empty() ? cell.csv : cell.text);
  }
  std::string out;
  for (const std::vector<std::string>& line : lines) {
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
      // Each cell needs its column here, so a row must not hold more cells than table() was given
      // columns.
      const Column& column = columns_[i];
      if (csv) {
        text += (i == 0 ? "" : ",") + line[i];
        continue;
      }
      text += std::string(i == 0 ? 0 : column.gap, ' ');
      const bool last = i + 1 == line.size();
      // Pads on the left, so cells line up at the right edge: "12" in a column of width 5 gets 3
      // spaces after the gap. The last column is not padded.
      if (!last && line[i].size() < column.width)
        text += std::string(column.width - line[i].size(), ' ');
      text += line[i];
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + "\n";
  }
  return out;
}

Result& Result::field(const char* key, const char* label, Json value, const std::string& text,
                      const Members& also) {
  object_.set(key, std::move(value));
  for (const auto& [also_key, also_value] : also) object_.set(also_key, also_value);
  text_ += labelled(label, text);
  return *this;
}

Result& Result::block(const Members& members, const std::string& text) {
  for (const auto& [key, value] : members) object_.set(key, value);
  text_ += text;
  return *this;
}

Result& Result::asked(const char* key, Json value) {
  object_.set(key, std::move(value));
  return *this;
}

Result& Result::failure(const std::string& why) {
  failed_ = true;
  if (form_ == Form::kJson) {
    object_.set("error", Json::string(why));
  } else {
    failure_line(why);
  }
  return *this;
}

Result& Result::note(const std::string& line) {
  notes_.push_back(line);
  text_ += "  note: " + line + "\n";
  return *this;
}

std::string Result::render(int32_t result, bool result_line) {
  // A failure's text form is its line of standard error alone.
  if (failed_ && form_ != Form::kJson) return std::string();
  if (form_ == Form::kCsv) return table_text();
  if (form_ == Form::kJson) {
    if (notes_member_) {
      // The notes go out once: in the JSON, and then no longer on standard error.
      Json notes = Json::array();
      for (const std::string& line : notes_) notes.push(Json::string(line));
      for (const std::string& line : take_notes()) notes.push(Json::string(line));
      object_.set("notes", std::move(notes));
    }
    return object_.set("result", Json::number(result)).dump() + "\n";
  }
  std::string text = table_key_ != nullptr ? text_ + table_text() : text_;
  if (!result_line) return text;
  return text + labelled("result", format("%d%s", result,
                                          result == 0 ? "" : " (the library reported a failure)"));
}

std::string labelled(const std::string& label, const std::string& text) {
  // The label column: the longest label ("hardware revision") and a space.
  constexpr int kLabelWidth = 19;
  return format("%-*s %s\n", kLabelWidth, label.c_str(), text.c_str());
}

std::string library_failure(const std::string& reason) {
  return "the library reported a failure: " + reason;
}

void note(const std::string& text) { g_notes.push_back(text); }

namespace {
std::vector<std::string> g_failure_lines;
}  // namespace

void failure_line(const std::string& text) { g_failure_lines.push_back(text); }

std::vector<std::string> take_failure_lines() {
  std::vector<std::string> lines;
  lines.swap(g_failure_lines);
  return lines;
}

std::vector<std::string> take_notes() {
  std::vector<std::string> notes;
  // The swap leaves the shared list empty, so each note is handed out once.
  notes.swap(g_notes);
  return notes;
}

std::string system_error_text(int error) {
  return std::error_code(error, std::generic_category()).message();
}

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  // Measuring uses up a va_list, so it gets a copy and args stays fresh for the real write.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  // A negative length, an encoding error, gives an empty string.
  std::string out(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  // The size was measured above with the same arguments: the text fits exactly.
  (void)std::vsnprintf(out.data(), out.size() + 1, fmt, args);
  va_end(args);
  return out;
}

}  // namespace dpp::tool

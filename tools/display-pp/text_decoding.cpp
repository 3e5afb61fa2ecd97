// SPDX-License-Identifier: Apache-2.0
#include "text_decoding.h"

#include <cstdint>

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
std::string as_utf8(const std::string& text, bool& well_formed) {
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
  } else if (text.size() >= 4 && text.size() % 2 == 0 && text[0] == '\0' && text[2] == '\0') {
    utf16 = true;  // big-endian without a mark: a zero before each byte
    big_endian = true;
  }
  if (!utf16) return text;
  std::string out;
  well_formed = utf16_to_utf8(body, big_endian, out);
  return out;
}

// CRLF, and CR CR LF as a Windows shell's redirect of adb's CRLF writes it, as LF.
std::string with_lf_line_ends(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t crs = 0;  // CRs seen and not yet written
  for (const char c : text) {
    if (c == '\r') {
      ++crs;
      continue;
    }
    if (c != '\n') out.append(crs, '\r');
    crs = 0;
    out += c;
  }
  out.append(crs, '\r');
  return out;
}

}  // namespace

std::string decoded_text(const std::string& raw, bool& well_formed) {
  well_formed = true;
  const std::string text = as_utf8(raw, well_formed);
  return well_formed ? with_lf_line_ends(text) : std::string();
}

void decode_inputs(DeviceInputs& inputs) {
  if (inputs.stop) return;
  for (DeviceInput& input : inputs.files) {
    if (!input.text || (input.in_folder && is_node(input.role))) continue;
    bool well_formed = true;
    *input.text = decoded_text(*input.text, well_formed);
    if (!well_formed) {
      inputs.stop = Reason{Reason::Kind::kTrouble, std::string("{}") + kNotText, {input.named}};
      return;
    }
  }
}

}  // namespace dpp::tool

// SPDX-License-Identifier: Apache-2.0
#include "reasons.h"

#include <cstdio>
#include <cstring>

#include "output.h"

namespace dpp::tool {

std::string escaped(const std::string& text, const char* also) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && std::strchr(also, c) == nullptr) {
      out += c;
    } else {
      char code[8];
      (void)std::snprintf(code, sizeof(code), "\\x%02x", byte);
      out += code;
    }
  }
  return out;
}

std::string shown(const std::string& token) {
  // Paths and words are shown whole; only a token that is really long is cut, and a path keeps
  // its tail, where the part that tells one file from another is.
  constexpr size_t kShownMax = 160;
  constexpr size_t kKept = 120;
  const bool cut = token.size() > kShownMax;
  const bool path = token.find('/') != std::string::npos;
  const size_t first = cut && path ? token.size() - kKept : 0;
  const size_t last = cut && !path ? kKept : token.size();
  std::string out = cut && path ? "'..." : "'";
  out += escaped(token.substr(first, last - first), "'\\");
  out += cut && !path ? "...'" : "'";
  if (cut) out += " (" + std::to_string(token.size()) + " bytes)";
  return out;
}

std::string worded(const Reason& reason) {
  std::string out;
  size_t token = 0;
  for (size_t at = 0; at < reason.text.size(); ++at) {
    const bool quoted = reason.text.compare(at, 2, "{}") == 0;
    const bool bare = reason.text.compare(at, 3, "{=}") == 0;
    if ((quoted || bare) && token < reason.tokens.size()) {
      const std::string& value = reason.tokens[token++];
      out += quoted ? shown(value) : escaped(value);
      at += quoted ? 1 : 2;
    } else {
      out += reason.text[at];
    }
  }
  return out;
}

Problem said(const std::vector<Reason>& notes, const std::optional<Reason>& stop) {
  std::vector<std::string> words;
  words.reserve(notes.size());
  for (const Reason& reason : notes) words.push_back(worded(reason));
  const std::string stopping = stop ? worded(*stop) : std::string();
  for (const std::string& text : words) note(text);
  if (!stop) return Problem();
  return stop->kind == Reason::Kind::kUsage ? Problem(stopping) : Problem::trouble(stopping);
}

}  // namespace dpp::tool

#include "args.h"

#include <cerrno>
#include <cstdlib>

namespace dpp::tool {

std::string parse_args(int argc, char** argv, int first, const std::set<std::string>& value_opts,
                       const std::set<std::string>& flag_opts, Args& out) {
  for (int i = first; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--", 0) != 0 || arg == "--") {
      out.positional.push_back(arg);
      continue;
    }
    std::string name = arg.substr(2);
    std::optional<std::string> value;
    const size_t equals = name.find('=');
    if (equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    if (flag_opts.count(name)) {
      if (value) return "option --" + name + " takes no value";
      out.flags.insert(name);
      continue;
    }
    if (!value_opts.count(name)) return "unknown option --" + name;
    if (!value) {
      if (i + 1 >= argc) return "option --" + name + " needs a value";
      value = argv[++i];
    }
    if (name == "prop") {
      out.props.push_back(*value);
    } else {
      out.values[name] = *value;
    }
  }
  return std::string();
}

std::optional<int32_t> parse_int(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<uint32_t> parse_word(const std::string& text) {
  std::string digits = text;
  if (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0) digits = digits.substr(2);
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t word = 0;
  for (const char c : digits) {
    uint32_t nibble;
    if (c >= '0' && c <= '9') {
      nibble = static_cast<uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      nibble = static_cast<uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      nibble = static_cast<uint32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    word = (word << 4) | nibble;
  }
  return word;
}

std::string parse_words(const std::string& text, std::vector<uint32_t>& out) {
  std::string token;
  auto flush = [&]() -> std::string {
    if (token.empty()) return std::string();
    const std::optional<uint32_t> word = parse_word(token);
    if (!word) return "not a 32-bit hex word: " + token;
    out.push_back(*word);
    token.clear();
    return std::string();
  };
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',') {
      std::string error = flush();
      if (!error.empty()) return error;
    } else {
      token += c;
    }
  }
  return flush();
}

}  // namespace dpp::tool

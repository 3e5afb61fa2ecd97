// Command-line parsing for display-pp: named options, checked strictly, so that a mistyped
// option or number is a usage error rather than a silent default.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_ARGS_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_ARGS_H_

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace dpp::tool {

struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;  // --name VALUE or --name=VALUE
  std::set<std::string> flags;                // --name
  std::vector<std::string> props;             // every --prop KEY=VALUE, in order

  bool has(const std::string& name) const { return values.count(name) || flags.count(name); }
};

// Parses argv[first..] against the options a command knows. Returns an error message, or an
// empty string.
std::string parse_args(int argc, char** argv, int first, const std::set<std::string>& value_opts,
                       const std::set<std::string>& flag_opts, Args& out);

// A whole decimal number in the signed 32-bit range.
std::optional<int32_t> parse_int(const std::string& text);
// A whole hexadecimal word, "0x" optional, at most 0xFFFFFFFF.
std::optional<uint32_t> parse_word(const std::string& text);
// Whitespace- or comma-separated hex words; an error message names the bad one.
std::string parse_words(const std::string& text, std::vector<uint32_t>& out);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_ARGS_H_

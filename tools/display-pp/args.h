// SPDX-License-Identifier: Apache-2.0
// Command-line parsing for display-pp: named options, checked strictly, so that a mistyped
// option or number is a usage error rather than a silent default. POSIX conventions: "--" ends
// the options, "-" is an operand (standard input), "-h" is --help.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_ARGS_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_ARGS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli.h"
#include "reasons.h"

namespace dpp::tool {

// Parses argv[first..] against the options `command` knows, each value converted and checked
// once by its option's kind into its field of `out`. Returns an error message, or an empty string.
std::string parse_args(int argc, char** argv, int first, const CommandSpec& command, Args& out);

// Whether a path names standard input: "-", or one of the system's names for it.
bool is_standard_input(const std::string& path);
// An input as messages name it: "standard input", or the path.
inline std::string input_name(const std::string& path) {
  return is_standard_input(path) ? std::string("standard input") : path;
}

// " (did you mean 'X'?)" for the one of `candidates` that a misspelt `word` most likely meant:
// within two edits of it, or a word that starts with it or that it starts with; "" for none.
std::string suggestion(const std::string& word, const std::vector<std::string>& candidates);

// Every number an option takes follows one rule: decimal, or hex after "0x" ("16" is sixteen,
// "0x10" too). A whole number in the signed 32-bit range (a setting, an offset); `error` says
// why not.
std::optional<int32_t> parse_int(const std::string& text, std::string& error);
// A mask (--bits): the same rule, unsigned, at most 0xFFFFFFFF.
std::optional<uint32_t> parse_mask(const std::string& text, std::string& error);
// The record words of a dump or of decode's operands are hex always: "0x" optional, leading
// zeros allowed, at most 0xFFFFFFFF.
std::optional<uint32_t> parse_word(const std::string& text, std::string& error);
// The words of a hex dump: white space or commas between words, '#' to the end of a line a
// comment. A bad word's error names it, after "ORIGIN:LINE: " when an origin (a file name) is
// given.
std::string parse_words(const std::string& text, std::vector<uint32_t>& out,
                        const std::string& origin = std::string());

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_ARGS_H_

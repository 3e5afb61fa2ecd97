// SPDX-License-Identifier: Apache-2.0
// The one description of display-pp's commands and options. The option parser, every help
// text, the man page and the bash completion are all made from it, so they cannot drift apart.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_CLI_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_CLI_H_

#include <string>
#include <vector>

namespace dpp::tool {

struct OptionSpec {
  const char* name;     // without the leading "--"
  const char* metavar;  // the value's name, or nullptr for a flag
  const char* help;
  // The first operands (generations) the option is for, space-separated ("v1 v2"), or nullptr
  // for every one. The parser refuses it after another; the completion offers it only after these.
  const char* generations = nullptr;
};

struct CommandSpec {
  const char* name;
  const char* synopsis;  // after "display-pp "
  const char* summary;   // one line
  std::vector<OptionSpec> options;
  const char* details;        // further paragraphs of the help, or ""
  const char* operands = "";  // the words the first operand takes, for the completion
};

// The pieces of `text` between `separator`s ("a\nb\n" is "a" and "b"; an empty piece between
// two separators is kept).
std::vector<std::string> split(const std::string& text, char separator);

// True when `word` is one of the space-separated `words` (a command's operands, say).
bool word_in(const char* words, const std::string& word);

// The space-separated `words` as prose: "v1 v2 mem" with "or" is "v1, v2 or mem".
std::string spoken_list(const char* words, const char* conjunction);

// True when `option` is for `generation`: it names none, or that one. The parser refuses an
// option after another generation; the completion offers it only after these.
bool option_is_for(const OptionSpec& option, const std::string& generation);

// Every command, in the order help lists them, and their names.
const std::vector<CommandSpec>& commands();
const CommandSpec* find_command(const std::string& name);
std::vector<std::string> command_names();

// The command's option `name` (without "--"), or nullptr.
const OptionSpec* find_option(const CommandSpec& command, const std::string& name);
// The command's options as typed ("--json"), those for `generation` when one is given.
std::vector<std::string> option_names(const CommandSpec& command,
                                      const std::string& generation = std::string());

// The project version, as the public header, CMake and pkg-config carry it.
const char* version();

std::string overview();                                // display-pp --help
std::string command_help(const CommandSpec& command);  // display-pp help COMMAND
std::string man_page();                                // display-pp(1), roff

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_CLI_H_

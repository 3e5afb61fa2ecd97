// SPDX-License-Identifier: Apache-2.0
// The one description of display-pp's commands and options. The option parser, every help
// text, the man page and the bash completion are all made from it, so they cannot drift apart.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_CLI_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_CLI_H_

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "options.h"

namespace dpp::tool {

// What an option takes, which says how the parser converts and checks its value: a flag takes
// none; a number is decimal or hex after 0x; a choice is one word of its list; an input is a
// file or standard input (under any of its names), which can be read once; a folder and a text
// are taken as they are; an assignment is KEY=VALUE.
enum class OptionKind { kFlag, kInteger, kMask, kChoice, kFolder, kInput, kText, kAssignment };

// The inputs that make a device: any of them given means not the real device. The node options
// decide which device; the property options set properties over it.
enum class OptionGroup { kNone, kNodes, kProperties };

// Where an option's value goes: the Args field of its kind.
using Destination =
    std::variant<bool Args::*, std::optional<int32_t> Args::*, std::optional<Mask> Args::*,
                 std::optional<std::string> Args::*, std::vector<std::string> Args::*>;

// Another option given beside this one, and why that is refused or noted.
struct Beside {
  const char* other;
  const char* why;
};

struct OptionSpec {
  const char* name;  // without the leading "--"
  OptionKind kind;
  Destination destination;
  const char* help;
  // The value's name in the usage, where its kind does not make it (a choice lists its words,
  // an input is FILE|-).
  const char* metavar = nullptr;
  // A choice's words.
  std::vector<std::string> (*choices)() = nullptr;
  // The first operands (generations) the option is for, space-separated ("v1 v2"), or nullptr
  // for every one. The parser refuses it after another; the completion offers it only after these.
  const char* generations = nullptr;
  bool repeatable = false;  // each value adds to the list; any other option is given once
  OptionGroup group = OptionGroup::kNone;
  std::vector<Beside> excludes = {};   // refused together, as a usage error
  std::vector<Beside> no_effect = {};  // accepted, with a note that this option then does nothing

  // Builders for the table's rows.
  OptionSpec for_generations(const char* words) const;
  OptionSpec in_group(OptionGroup g) const;
  OptionSpec excluding(const char* other, const char* why) const;
  OptionSpec without_effect_beside(const char* other, const char* why) const;
  bool takes_value() const { return kind != OptionKind::kFlag; }
  // The value's name as the usage, the man page and the completion show it ("" for a flag).
  std::string value_name() const;
};

struct CommandSpec {
  const char* name;
  const char* synopsis;  // after "display-pp "
  const char* summary;   // one line
  std::vector<OptionSpec> options;
  const char* details;        // further paragraphs of the help, or ""
  const char* operands = "";  // the words the first operand takes, for the completion
  // The device without a node option: the built-in example device for these first operands
  // ("*" for the command itself), else the real one. Whether the command reads build
  // properties; the property options of one that does not are noted as having no effect.
  const char* example_by_default = nullptr;
  bool reads_properties = false;
};

// Whether `command` falls back on the example device after the first operand `generation`.
bool example_by_default(const CommandSpec& command, const std::string& generation);

// The pieces of `text` between `separator`s ("a\nb\n" is "a" and "b"; an empty piece between
// two separators is kept).
std::vector<std::string> split(const std::string& text, char separator);

// The pieces with `separator` between them ("skin|sky|foliage").
std::string joined(const std::vector<std::string>& pieces, const char* separator);

// The zones' names and the record encodings, as the choices of --zone and --format list them.
std::vector<std::string> zone_names();
std::vector<std::string> encoding_names();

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

// SPDX-License-Identifier: Apache-2.0
#include "completion.h"

#include "cli.h"
#include "records_view.h"

namespace dpp::tool {
namespace {

// The option a typed word names ("--json"), or nullptr.
const OptionSpec* option_of(const CommandSpec& command, const std::string& word) {
  return word.compare(0, 2, "--") == 0 ? find_option(command, word.substr(2)) : nullptr;
}

// An option's value, from its kind: a folder's, a file's, a choice's words, and the lower-case
// words a folder or a text may also be ("example", "record"); nothing the shell could guess (a
// number, KEY=VALUE).
std::vector<std::string> values_of(const OptionSpec& option) {
  std::vector<std::string> out;
  switch (option.kind) {
    case OptionKind::kChoice:
      return option.choices();
    case OptionKind::kInput:
      return {"<files>"};
    case OptionKind::kFolder:
      out.emplace_back("<folders>");
      [[fallthrough]];
    case OptionKind::kText:
      for (const std::string& alternative : split(option.value_name(), '|')) {
        bool word = !alternative.empty();
        for (const char c : alternative) word = word && !(c >= 'A' && c <= 'Z');
        if (word) out.push_back(alternative);
      }
      return out;
    case OptionKind::kFlag:
    case OptionKind::kInteger:
    case OptionKind::kMask:
    case OptionKind::kAssignment:
      break;
  }
  return out;
}

// The operands typed before word `index`, past the options and their values (--opt VALUE or
// --opt = VALUE, as bash splits --opt=VALUE).
std::vector<std::string> operands_before(const CommandSpec& command,
                                         const std::vector<std::string>& words, size_t index) {
  std::vector<std::string> operands;
  for (size_t i = 2; i < index; ++i) {
    const OptionSpec* option = option_of(command, words[i]);
    if (option != nullptr) {
      if (option->takes_value()) i += i + 1 < index && words[i + 1] == "=" ? 2U : 1U;
    } else if (words[i].empty() || words[i][0] != '-') {
      operands.push_back(words[i]);
    }
  }
  return operands;
}

// What the command's next operand may be, after `operands`.
std::vector<std::string> operand_words(const CommandSpec& command,
                                       const std::vector<std::string>& operands) {
  const std::string name = command.name;
  if (operands.empty() && name == "help") return command_names();
  if (operands.empty()) return split(command.operands, ' ');
  if (name == "diff" && operands.size() < 3) return {"<files>"};  // the two records
  if (name != "sweep" || operands.size() != 1) return {};
  return split(operands[0] == "mem" ? field_options(kMemFields) : field_options(kGlbFields), ' ');
}

}  // namespace

std::vector<std::string> completion(size_t index, const std::vector<std::string>& words) {
  // Word 0 is the tool itself, which nothing completes; past the last word there is none.
  if (index == 0 || index >= words.size()) return {};
  if (index == 1) {
    std::vector<std::string> out = {"--help", "--version"};
    for (const std::string& name : command_names()) out.push_back(name);
    return out;
  }
  const CommandSpec* command = find_command(words[1]);
  if (command == nullptr) return {};
  // After --opt, or --opt and '=' (and on the '=' itself), the option's value.
  const size_t option_at = index >= 3 && words[index - 1] == "=" ? index - 2 : index - 1;
  const OptionSpec* option = option_of(*command, words[option_at]);
  if (option != nullptr && option->takes_value()) return values_of(*option);
  const std::vector<std::string> operands = operands_before(*command, words, index);
  const std::string generation = operands.empty() ? std::string() : operands[0];
  const std::string& cur = words[index];
  if (!cur.empty() && cur[0] == '-') return option_names(*command, generation);
  std::vector<std::string> out = operand_words(*command, operands);
  return out.empty() ? option_names(*command, generation) : out;
}

}  // namespace dpp::tool

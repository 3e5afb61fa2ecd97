// SPDX-License-Identifier: Apache-2.0
#include "completion.h"

#include "cli.h"
#include "records_view.h"

namespace dpp::tool {
namespace {

const OptionSpec* option_of(const CommandSpec& command, const std::string& word) {
  for (const OptionSpec& option : command.options) {
    if (word == std::string("--") + option.name) return &option;
  }
  return nullptr;
}

// An option's value, from its metavar: each alternative of "A|B" that is DIR a folder, FILE a
// file, a lower-case word itself; nothing the shell could guess (a number, KEY=VALUE).
std::vector<std::string> values_of(const std::string& metavar) {
  std::vector<std::string> out;
  for (size_t start = 0; start <= metavar.size();) {
    size_t bar = metavar.find('|', start);
    if (bar == std::string::npos) bar = metavar.size();
    const std::string alternative = metavar.substr(start, bar - start);
    bool word = !alternative.empty() && alternative != "-";
    for (const char c : alternative) word = word && !(c >= 'A' && c <= 'Z');
    if (alternative == "DIR") out.emplace_back("<folders>");
    if (alternative == "FILE") out.emplace_back("<files>");
    if (word) out.push_back(alternative);
    start = bar + 1;
  }
  return out;
}

std::vector<std::string> words_of(const char* list) {
  std::vector<std::string> out;
  for (const std::string& word : split(list, ' ')) {
    if (!word.empty()) out.push_back(word);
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
      if (option->metavar != nullptr) i += i + 1 < index && words[i + 1] == "=" ? 2U : 1U;
    } else if (words[i].empty() || words[i][0] != '-') {
      operands.push_back(words[i]);
    }
  }
  return operands;
}

// The options the command takes after its generation (all of them before one is given).
std::vector<std::string> options_for(const CommandSpec& command, const std::string& generation) {
  std::vector<std::string> out;
  for (const OptionSpec& option : command.options) {
    if (generation.empty() || option_is_for(option, generation)) {
      out.push_back(std::string("--") + option.name);
    }
  }
  return out;
}

// What the command's next operand may be, after `operands`.
std::vector<std::string> operand_words(const CommandSpec& command,
                                       const std::vector<std::string>& operands) {
  const std::string name = command.name;
  if (operands.empty() && name == "help") {
    std::vector<std::string> out;
    for (const CommandSpec& other : commands()) out.emplace_back(other.name);
    return out;
  }
  if (operands.empty()) return words_of(command.operands);
  if (name == "diff" && operands.size() < 3) return {"<files>"};  // the two records
  if (name != "sweep" || operands.size() != 1) return {};
  std::vector<std::string> fields;
  if (operands[0] == "mem") {
    for (const MemField& field : kMemFields) fields.emplace_back(field.option);
  } else {
    for (const GlbField& field : kGlbFields) fields.emplace_back(field.option);
  }
  return fields;
}

}  // namespace

std::vector<std::string> completion(size_t index, const std::vector<std::string>& words) {
  if (index >= words.size()) return {};
  if (index == 1) {
    std::vector<std::string> out = {"--help", "--version"};
    for (const CommandSpec& command : commands()) out.emplace_back(command.name);
    return out;
  }
  const CommandSpec* command = find_command(words[1]);
  if (command == nullptr) return {};
  // After --opt, or --opt and '=' (and on the '=' itself), the option's value.
  const size_t option_at = index >= 3 && words[index - 1] == "=" ? index - 2 : index - 1;
  const OptionSpec* option = option_of(*command, words[option_at]);
  if (option != nullptr && option->metavar != nullptr) return values_of(option->metavar);
  const std::vector<std::string> operands = operands_before(*command, words, index);
  const std::string generation = operands.empty() ? std::string() : operands[0];
  const std::string& cur = words[index];
  if (!cur.empty() && cur[0] == '-') return options_for(*command, generation);
  std::vector<std::string> out = operand_words(*command, operands);
  return out.empty() ? options_for(*command, generation) : out;
}

}  // namespace dpp::tool

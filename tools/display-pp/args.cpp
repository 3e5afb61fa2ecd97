// SPDX-License-Identifier: Apache-2.0
#include "args.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "output.h"

namespace dpp::tool {
namespace {

// Standard input can be read once: every input option and every operand after the first that
// asks for it is counted, in every command alike, under any of its names.
std::string standard_input_once(const CommandSpec& command, const Args& args) {
  std::vector<std::string> readers;
  for (const OptionSpec& option : command.options) {
    if (option.kind != OptionKind::kInput) continue;
    std::vector<std::string> values;
    if (const auto* one = std::get_if<std::optional<std::string> Args::*>(&option.destination)) {
      if (args.**one) values.push_back(*(args.**one));
    } else if (const auto* many =
                   std::get_if<std::vector<std::string> Args::*>(&option.destination)) {
      values = args.**many;
    }
    for (const std::string& value : values) {
      if (is_standard_input(value))
        readers.push_back(std::string("--") + option.name + " " + value);
    }
  }
  for (size_t i = 1; i < args.positional.size(); ++i) {
    if (is_standard_input(args.positional[i]))
      readers.push_back("the operand " + args.positional[i]);
  }
  if (readers.size() < 2) return std::string();
  return "standard input can be read only once: " + readers[0] + " and " + readers[1] +
         " both ask for it";
}

// An option meant for other generations than the one given is refused, from the same table the
// help and the completion are made from. The generation itself is checked by the command.
std::string options_fit_generation(const CommandSpec& command, const Args& args,
                                   const std::vector<const OptionSpec*>& given) {
  if (args.positional.empty() || !word_in(command.operands, args.positional[0])) {
    return std::string();
  }
  const std::string& generation = args.positional[0];
  for (const OptionSpec* option : given) {
    if (option_is_for(*option, generation)) continue;
    return "--" + std::string(option->name) + " is for " + spoken_list(option->generations, "and") +
           ", not " + generation;
  }
  return std::string();
}

bool was_given(const std::vector<const OptionSpec*>& given, const char* name) {
  return std::any_of(given.begin(), given.end(), [name](const OptionSpec* option) {
    return std::strcmp(option->name, name) == 0;
  });
}

// What the rows say of two options given together: refused, or noted as doing nothing.
std::string options_fit_together(const std::vector<const OptionSpec*>& given) {
  for (const OptionSpec* option : given) {
    for (const Beside& other : option->excludes) {
      if (was_given(given, other.other)) {
        return "give one of --" + std::string(option->name) + " and --" + other.other + ": " +
               other.why;
      }
    }
  }
  for (const OptionSpec* option : given) {
    for (const Beside& other : option->no_effect) {
      if (was_given(given, other.other)) {
        note("--" + std::string(option->name) + " has no effect with --" + other.other + ": " +
             other.why);
      }
    }
  }
  return std::string();
}

// Converts one option's value into its field, as its kind says. "" or the error, which names the
// option.
std::string store(const OptionSpec& option, const std::string& value, Args& out) {
  const std::string name = std::string("--") + option.name;
  std::string error;
  switch (option.kind) {
    case OptionKind::kFlag:
      out.*std::get<bool Args::*>(option.destination) = true;
      return std::string();
    case OptionKind::kInteger: {
      const std::optional<int32_t> number = parse_int(value, error);
      if (!number) return name + ": " + error;
      out.*std::get<std::optional<int32_t> Args::*>(option.destination) = number;
      return std::string();
    }
    case OptionKind::kMask: {
      const std::optional<uint32_t> bits = parse_mask(value, error);
      if (!bits) return name + ": " + error;
      out.*std::get<std::optional<Mask> Args::*>(option.destination) = Mask{*bits, value};
      return std::string();
    }
    case OptionKind::kChoice: {
      const std::vector<std::string> words = option.choices();
      if (std::find(words.begin(), words.end(), value) == words.end()) {
        return name + " takes " + spoken_list(joined(words, " ").c_str(), "or") + ", not " +
               shown(value);
      }
      break;
    }
    case OptionKind::kAssignment: {
      // A key is what comes before the '=', blanks aside, as build.prop reads it.
      const size_t equals = value.find('=');
      if (equals == std::string::npos || value.find_first_not_of(" \t\r\n\v\f") >= equals) {
        return name + " needs KEY=VALUE, not " + shown(value);
      }
      break;
    }
    case OptionKind::kFolder:
    case OptionKind::kInput:
    case OptionKind::kText:
      break;
  }
  if (const auto* many = std::get_if<std::vector<std::string> Args::*>(&option.destination)) {
    (out.**many).push_back(value);
  } else {
    out.*std::get<std::optional<std::string> Args::*>(option.destination) = value;
  }
  return std::string();
}

}  // namespace

bool is_standard_input(const std::string& path) {
  return path == "-" || path == "/dev/stdin" || path == "/dev/fd/0" || path == "/proc/self/fd/0";
}

namespace {

// The edit distance of two short words.
size_t edits(const std::string& a, const std::string& b) {
  // One row of the usual table is enough: after pass i, row[j] is the distance between the first i
  // letters of a and the first j of b.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // The old value is saved before it is overwritten, because the next column needs it as its
      // diagonal.
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string suggestion(const std::string& word, const std::vector<std::string>& candidates) {
  const std::string* best = nullptr;
  // Starting at 3 means a candidate must be within two edits, unless it matches as a prefix.
  size_t best_edits = 3;
  for (const std::string& candidate : candidates) {
    const size_t distance = edits(word, candidate);
    const bool prefix = word.size() >= 3 && candidate.size() >= 3 &&
                        (candidate.compare(0, word.size(), word) == 0 ||
                         word.compare(0, candidate.size(), candidate) == 0);
    // A prefix match counts only while nothing has been found. If it is far off, best_edits stays
    // 3, so a later candidate within two edits still replaces it; on a tie the earlier one stays.
    if (distance < best_edits || (prefix && best == nullptr)) {
      best = &candidate;
      best_edits = std::min(distance, best_edits);
    }
  }
  return best != nullptr ? " (did you mean " + shown(*best) + "?)" : std::string();
}

std::string parse_args(int argc, char** argv, int first, const CommandSpec& command, Args& out) {
  out.command = &command;
  bool options_ended = false;
  std::vector<const OptionSpec*> given;  // in order, once each
  std::vector<std::string> given_values;
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    if (options_ended || arg == "-" || arg.empty() || arg[0] != '-') {
      out.positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    std::string name = arg[1] == '-' ? arg.substr(2) : std::string();
    if (arg == "-h") name = "help";  // the one short option
    if (name.empty()) return "unknown option " + shown(arg);
    std::optional<std::string> value;
    const size_t equals = name.find('=');
    if (equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const OptionSpec* option = find_option(command, name);
    if (option == nullptr) {
      return "unknown option " + shown("--" + name) +
             suggestion("--" + name, option_names(command));
    }
    if (!option->takes_value() && value) return "option --" + name + " takes no value";
    if (option->takes_value() && !value) {
      // The next word is this option's value, unless it is another of the command's options.
      const std::string next = i + 1 < argc ? argv[i + 1] : "";
      const bool next_is_option =
          next.size() > 2 && next.compare(0, 2, "--") == 0 &&
          find_option(command, next.substr(2, next.find('=') - 2)) != nullptr;
      if (i + 1 >= argc || next_is_option) {
        return "--" + name + " needs a value (" + option->value_name() + ")";
      }
      value = argv[++i];
    }
    // Only a repeatable option adds up; any other given twice would silently keep one value.
    const auto earlier = std::find(given.begin(), given.end(), option);
    if (earlier != given.end() && !option->repeatable) {
      const std::string& first_value = given_values[static_cast<size_t>(earlier - given.begin())];
      return option->takes_value() ? "--" + name + " given twice (" + shown(first_value) + " and " +
                                         shown(*value) + "): give it once"
                                   : "--" + name + " given twice: give it once";
    }
    if (earlier == given.end()) {
      given.push_back(option);
      given_values.push_back(value.value_or(std::string()));
    }
    std::string error = store(*option, value.value_or(std::string()), out);
    if (!error.empty()) return error;
    out.device_option = out.device_option || option->group != OptionGroup::kNone;
    out.node_option = out.node_option || option->group == OptionGroup::kNodes;
  }
  std::string error = standard_input_once(command, out);
  if (error.empty()) error = options_fit_generation(command, out, given);
  return error.empty() ? options_fit_together(given) : error;
}

namespace {

constexpr char kNumberRule[] = "a decimal number, or hex after 0x";

// The digits of `text` from `i` on, in base 10 or 16, into `magnitude`: false at a character
// that is no digit of the base. Stops growing once beyond every range asked of it (33 bits).
bool scan_digits(const std::string& text, size_t i, uint32_t base, uint64_t& magnitude) {
  magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else {
      return false;
    }
    // Once past the limit the value is frozen, but scanning goes on, so a bad character later in a
    // long number is still reported as such. The largest step, 2^33 * 16 + 15, fits in 64 bits.
    if (magnitude <= UINT64_C(1) << 33) magnitude = magnitude * base + digit;
  }
  return true;
}

// A number as the options take it: decimal or hex after "0x", either with an optional sign, into
// `magnitude` and `negative`.
bool scan_number(const std::string& text, uint64_t& magnitude, bool& negative) {
  size_t i = 0;
  negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  const bool hex = text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0;
  if (hex) i += 2;
  // A sign or 0x with nothing after it leaves i at the end and is refused.
  return i < text.size() && scan_digits(text, i, hex ? 16 : 10, magnitude);
}

}  // namespace

std::optional<int32_t> parse_int(const std::string& text, std::string& error) {
  uint64_t magnitude = 0;
  bool negative = false;
  if (!scan_number(text, magnitude, negative)) {
    error = shown(text) + " is not a whole number (" + kNumberRule + ")";
    return std::nullopt;
  }
  // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
  if (magnitude > (negative ? UINT64_C(1) << 31 : uint64_t{INT32_MAX})) {
    error = shown(text) + " is out of range (a signed 32-bit number)";
    return std::nullopt;
  }
  // The negation is done in 64 bits because 2^31 does not fit in int32_t.
  return negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                  : static_cast<int32_t>(magnitude);
}

std::optional<uint32_t> parse_mask(const std::string& text, std::string& error) {
  uint64_t magnitude = 0;
  bool negative = false;
  // Any sign is refused, even in "-0". Reading text[0] is fine here, as a successful scan means
  // the text is not empty.
  if (!scan_number(text, magnitude, negative) || negative || text[0] == '+') {
    error = shown(text) + " is not a mask (" + kNumberRule + ")";
    return std::nullopt;
  }
  if (magnitude > UINT32_MAX) {
    error = shown(text) + " is out of range (a 32-bit word)";
    return std::nullopt;
  }
  return static_cast<uint32_t>(magnitude);
}

std::optional<uint32_t> parse_word(const std::string& text, std::string& error) {
  // Words are hex with or without the prefix: "10" is 16 here but ten in parse_mask. Signs fail in
  // scan_digits.
  const size_t i = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0 ? 2 : 0;
  uint64_t word = 0;
  if (i == text.size() || !scan_digits(text, i, 16, word)) {
    error = shown(text) + " is not a hex word";
    return std::nullopt;
  }
  if (word > UINT32_MAX) {
    error = shown(text) + " is out of range (a 32-bit word)";
    return std::nullopt;
  }
  return static_cast<uint32_t>(word);
}

std::string parse_words(const std::string& text, std::vector<uint32_t>& out,
                        const std::string& origin) {
  std::string token;
  bool comment = false;
  int line = 1;
  auto flush = [&]() -> std::string {
    if (token.empty()) return std::string();
    std::string error;
    const std::optional<uint32_t> word = parse_word(token, error);
    // The line number is added only when origin is given, as for words read from a file.
    if (!word) return origin.empty() ? error : origin + ":" + std::to_string(line) + ": " + error;
    out.push_back(*word);
    token.clear();
    return std::string();
  };
  for (const char c : text) {
    if (comment) {
      comment = c != '\n';
      // The newline that ends a comment is counted here, because continue skips the count below.
      if (c == '\n') ++line;
      continue;
    }
    if (c == '#' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',') {
      // The token is flushed before the line count moves on, so an error names the line it stood
      // on. Words already appended to out stay there.
      std::string error = flush();
      if (!error.empty()) return error;
      comment = c == '#';
      if (c == '\n') ++line;
    } else {
      token += c;
    }
  }
  // The last word may have no separator after it, so it is still pending here.
  return flush();
}

}  // namespace dpp::tool

// SPDX-License-Identifier: Apache-2.0
// display-pp decode: kernel words into native settings, and what the register holds.
#include <cstring>
#include <optional>
#include <sstream>

#include "codec.h"
#include "commands.h"
#include "input.h"
#include "records_view.h"

namespace dpp::tool {
namespace {

using namespace codec;

// The words of a decode: WORDS..., "-", or --file, in hex or bin.
std::string read_words(const Args& args, const std::string& encoding, size_t count,
                       const std::string& what, std::vector<uint32_t>& words) {
  const std::vector<std::string> operands(args.positional.begin() + 1, args.positional.end());
  if (args.values.count("file")) {
    if (!operands.empty()) return "give the words or --file, not both";
    return read_record(args.values.at("file"), encoding, count, what, words);
  }
  if (operands.size() == 1 && operands[0] == "-") {
    return read_record("-", encoding, count, what, words);
  }
  if (encoding == "bin") return "--format bin reads a file or standard input";
  for (const std::string& operand : operands) {
    std::string error;
    const std::optional<uint32_t> word = parse_word(operand, error);
    if (!word) return error;
    words.push_back(*word);
  }
  if (words.size() != count)
    return format("%s takes %zu words, got %zu", what.c_str(), count, words.size());
  return std::string();
}

int decode(const Args& args, const std::string& generation, std::string& out) {
  const Zone* zone = nullptr;
  std::string encoding;
  std::string error = zone_of(args, zone);
  if (error.empty()) error = encoding_of(args, encoding);
  if (error.empty() && generation == "v1" && zone != nullptr) error = "--zone needs v2 or mem";
  const size_t count = generation == "v1"                       ? kV1Words
                       : generation == "mem" && zone == nullptr ? kBlockWords
                                                                : kV2Words;
  const std::string what =
      "decode " + generation +
      (generation == "mem" && zone == nullptr ? " of a lone block"
                                              : (generation == "mem" ? " --zone" : ""));
  std::vector<uint32_t> words;
  if (error.empty()) error = read_words(args, encoding, count, what, words);
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }

  Report report(args);
  report.object.set("command", Json::string("decode")).set("generation", Json::string(generation));
  if (generation == "mem") {
    const uint32_t index = zone ? zone->word_index : 0;
    bool rewritten = false;
    const pa_mem_native_params native = decode_block(words, index, rewritten);
    report.object.set("word_index", Json::number(index))
        .set("native", mem_json(native))
        .set("default_hue_offset", Json::boolean(rewritten));
    report.text += format("block at word       %u\n", index);
    report.text += "native              " + mem_text(native) + "\n";
    if (rewritten) {
      report.text += "  note: hue offset below one degree: the library rewrites word " +
                     std::to_string(index) + " to the default offset 64\n";
    }
  } else {
    uint32_t valid = kAllValid;
    const pa_glb_native_params native =
        generation == "v1" ? decode_v1(words) : decode_v2_global(words, valid);
    report.object.set("native", glb_valid_json(native, valid));
    for (const auto& [name, value] : glb_valid_fields(native, valid)) {
      report.text += format("%-19s %s\n", name, value.c_str());
    }
    if (generation == "v2") report.object.set("zones", zones_out(report.text, words, zone));
  }
  words_json(report.object, words, words);
  return finish(report, 0, out);
}

}  // namespace

int run_decode(const Args& args, std::string& out) { return with_generation(args, out, decode); }

}  // namespace dpp::tool

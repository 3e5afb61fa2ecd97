// SPDX-License-Identifier: Apache-2.0
// display-pp decode: kernel words into native settings, and what the register holds.
#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>
#include <sstream>

#include "codec.h"
#include "commands.h"
#include "input.h"
#include "records_view.h"
#include "written_codes.h"

namespace dpp::tool {
namespace {

using namespace codec;

// ---- what the register holds ----------------------------------------------------------------

struct FlagBit {
  const char* name;
  uint32_t bit;
};
constexpr FlagBit kFlagBits[] = {
    {"HUE_APPLY", PA_V2_HUE_APPLY}, {"SAT_APPLY", PA_V2_SAT_APPLY},
    {"VAL_APPLY", PA_V2_VAL_APPLY}, {"CONT_APPLY", PA_V2_CONT_APPLY},
    {"HUE_VALID", PA_V2_HUE_VALID}, {"SAT_VALID", PA_V2_SAT_VALID},
    {"VAL_VALID", PA_V2_VAL_VALID}, {"CONT_VALID", PA_V2_CONT_VALID},
};

// The named flag bits of a v2 record's flags word, "|"-joined, and the other bits (kept for the
// client and the driver; the global conversions neither read nor write them).
std::string flag_names(uint32_t flags, Json& names) {
  std::string text;
  for (const FlagBit& flag : kFlagBits) {
    if ((flags & flag.bit) == 0) continue;
    text += (text.empty() ? "" : "|") + std::string(flag.name);
    names.push(Json::string(flag.name));
  }
  if ((flags & ~PA_V2_GLB_FLAGS) != 0) {
    text += (text.empty() ? "" : "|") + ("other " + hex_word(flags & ~PA_V2_GLB_FLAGS));
  }
  return text;
}

// An apply bit and its valid bit disagree: the driver applies a word the decoder does not read,
// or the decoder reads a word the driver does not apply.
std::vector<std::string> flag_warnings(uint32_t flags) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < 4; ++i) {
    const FlagBit& apply = kFlagBits[i];
    const FlagBit& valid = kFlagBits[i + 4];
    const bool applied = (flags & apply.bit) != 0;
    if (applied == ((flags & valid.bit) != 0)) continue;
    lines.push_back(applied ? format("%s is set without %s: the driver applies a word the "
                                     "decoder does not read",
                                     apply.name, valid.name)
                            : format("%s is set without %s: the decoder reads a word the driver "
                                     "does not apply",
                                     valid.name, apply.name));
  }
  return lines;
}

// The set bits of a word that its decoder does not read: those beyond its fields (`mask`). A v1
// word the encoder sign-extends over the word is the exception when its bits beyond the field
// are exactly that extension, which is how the encoder writes a negative setting.
uint32_t ignored_bits(uint32_t word, uint32_t mask, bool sign_extended) {
  const uint32_t beyond = word & ~mask;
  const bool negative = (word & ((mask >> 1) + 1)) != 0;
  if (sign_extended && negative && beyond == ~mask) return 0;
  return beyond;
}

// For each global word of a v1 or v2 record and each memory-colour hue_adjust: its ignored bits.
std::vector<std::pair<size_t, uint32_t>> ignored_words(const std::vector<uint32_t>& words,
                                                       bool v2) {
  std::vector<std::pair<size_t, uint32_t>> ignored;
  for (size_t word = 0; word < kV1Words; ++word) {  // the four global words, as v1 holds them
    uint32_t mask = 0;
    unsigned fields = 0;
    bool is_signed = false;
    for (const GlbField& f : kGlbFields) {
      if (f.word != word) continue;
      mask |= field_mask(f);
      is_signed = f.is_signed;
      ++fields;
    }
    const size_t index = word + (v2 ? 1 : 0);
    const uint32_t bits = ignored_bits(words[index], mask, !v2 && fields == 1 && is_signed);
    if (bits != 0) ignored.emplace_back(index, bits);
  }
  if (v2) {
    for (const Zone& zone : kZones) {
      // hue_adjust: the bits between the hue offset and the gain in the high half are written
      // as 0 and read by nobody.
      const uint32_t bits = words[zone.word_index] & kHueAdjustIgnoredBits;
      if (bits != 0) ignored.emplace_back(zone.word_index, bits);
    }
  }
  return ignored;
}

// A number of hue steps in degrees, exactly (PA_KER_HUE_STEPS steps are PA_KER_HUE_DEGREES).
std::string degrees(uint32_t steps) {
  return format("%.10g", steps * static_cast<double>(PA_KER_HUE_DEGREES) / PA_KER_HUE_STEPS);
}

// The zone bounds of each v2 block: hue_zone's halves as hue steps and degrees (low half the
// start, high half the end, counterclockwise), and the bytes of sat_zone and val_zone.
Json zone_bounds(std::string& text, const std::vector<uint32_t>& words, const Zone* only) {
  Json bounds = Json::object();
  text += "zone bounds\n";
  for (const Zone& zone : kZones) {
    if (only != nullptr && only != &zone) continue;
    const uint32_t hue_zone = words[zone.word_index + 2];
    const uint32_t start = hue_zone & 0xFFFFu;
    const uint32_t end = hue_zone >> 16;
    auto bytes_of = [](uint32_t word, std::string& line, Json& list) {
      for (unsigned b = 0; b < 4; ++b) {
        const uint32_t byte = (word >> (8 * b)) & 0xFFu;
        line += format(" %02x", byte);
        list.push(Json::number(byte));
      }
    };
    Json sat_bytes = Json::array();
    Json val_bytes = Json::array();
    std::string sat_line;
    std::string val_line;
    bytes_of(words[zone.word_index + 3], sat_line, sat_bytes);
    bytes_of(words[zone.word_index + 4], val_line, val_bytes);
    std::string unset;
    if (hue_zone == 0) {
      unset = format("  (0: an encode writes the default, %s..%s)",
                     degrees(zone.default_hue_zone & 0xFFFFu).c_str(),
                     degrees(zone.default_hue_zone >> 16).c_str());
    }
    text += format("  %-8s hue_zone %s: %s..%s degrees (steps %u..%u)%s\n", zone.name,
                   hex_word(hue_zone).c_str(), degrees(start).c_str(), degrees(end).c_str(), start,
                   end, unset.c_str());
    text += format("           sat_zone bytes%s, val_zone bytes%s (low byte first)\n",
                   sat_line.c_str(), val_line.c_str());
    bounds.set(zone.name, Json::object()
                              .set("hue_zone_steps",
                                   Json::array().push(Json::number(start)).push(Json::number(end)))
                              .set("hue_zone_degrees", Json::array()
                                                           .push(Json::number_text(degrees(start)))
                                                           .push(Json::number_text(degrees(end))))
                              .set("sat_zone_bytes", std::move(sat_bytes))
                              .set("val_zone_bytes", std::move(val_bytes)));
  }
  return bounds;
}

// The input words, flag names and warnings, and the bits the decoder ignores, as text and into
// the report's object.
void register_view(Result& report, const std::vector<uint32_t>& words, bool v2) {
  const std::vector<std::string> names = v2 ? v2_word_names() : v1_word_names();
  Json flag_list = Json::array();
  const std::string flags = v2 ? flag_names(words[0], flag_list) : std::string();
  std::string text = "words\n" + words_text(names, words, words);
  if (v2 && !flags.empty()) {
    // The flags word's line, with its named bits.
    text.insert(text.find('\n', text.find('\n') + 1), "  " + flags);
  }
  Json warnings = Json::array();
  for (const std::string& line : v2 ? flag_warnings(words[0]) : std::vector<std::string>{}) {
    text += "  warning: " + line + "\n";
    warnings.push(Json::string(line));
  }
  Json ignored = Json::array();
  for (const auto& [index, bits] : ignored_words(words, v2)) {
    text += format("  ignored: %s bits %s are set; the decoder does not read them\n",
                   names[index].c_str(), hex_word(bits).c_str());
    ignored.push(Json::object()
                     .set("index", Json::number(static_cast<int64_t>(index)))
                     .set("name", Json::string(names[index]))
                     .set("bits", Json::hex(bits)));
  }
  Result::Members members;
  if (v2) members.emplace_back("flag_names", std::move(flag_list));
  members.emplace_back("warnings", std::move(warnings));
  members.emplace_back("ignored_bits", std::move(ignored));
  report.block(members, text);
}

// The words of a decode: WORDS..., "-", or --file, in hex or bin.
// Words on the command line are its usage; a file's, its own trouble.
Problem read_words(const Args& args, const std::string& encoding, size_t count,
                   const std::string& what, std::vector<uint32_t>& words) {
  const std::vector<std::string> operands(args.positional.begin() + 1, args.positional.end());
  if (args.file) {
    if (!operands.empty()) return "give the words or --file, not both";
    return read_record(*args.file, encoding, count, what, words);
  }
  if (operands.size() == 1 && operands[0] == "-") {
    return read_record("-", encoding, count, what, words);
  }
  if (encoding == kRawBytes) return "--format bin reads a file or standard input";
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

// A memory-colour block: its settings, and the default offset the library writes in place of
// one below a degree.
void decode_mem(Result& report, const std::vector<uint32_t>& words, const Zone* zone) {
  const uint32_t index = zone ? zone->word_index : 0;
  bool rewritten = false;
  const pa_mem_native_params native = decode_block(words, index, rewritten);
  // What the register holds, as decode v2 shows it: the block's words, the bits between the hue
  // offset and the gain that nobody reads, and the offset itself.
  const std::vector<std::string> all_names = v2_word_names();
  std::vector<std::string> names;
  for (size_t i = 0; i < std::size(kBlockWordNames); ++i) {
    names.push_back(zone ? all_names[index + i] : std::string(kBlockWordNames[i]));
  }
  const auto first = words.begin() + static_cast<std::ptrdiff_t>(index);
  const std::vector<uint32_t> block(first, first + static_cast<std::ptrdiff_t>(names.size()));
  std::string text = "words\n" + words_text(names, block, block, index);
  const uint32_t hue_adjust = words[index];
  const uint32_t ignored_bits = hue_adjust & kHueAdjustIgnoredBits;
  Json ignored = Json::array();
  if (ignored_bits != 0) {
    text += format("  ignored: %s bits %s are set; the decoder does not read them\n",
                   names[0].c_str(), hex_word(ignored_bits).c_str());
    ignored.push(Json::object()
                     .set("index", Json::number(index))
                     .set("name", Json::string(names[0]))
                     .set("bits", Json::hex(ignored_bits)));
  }
  const uint32_t offset = hue_adjust & PA_MEM_HUE_OFFSET_MASK;
  report.block({{"ignored_bits", std::move(ignored)}}, text)
      .field("hue_offset", "hue offset",
             Json::object()
                 .set("steps", Json::number(offset))
                 .set("degrees", Json::number(PA_MEM_OFFSET_DEGREES(offset))),
             format("%u steps (%u degrees)", offset, PA_MEM_OFFSET_DEGREES(offset)))
      .field("word_index", "block at word", Json::number(index), format("%u", index))
      .field("native", "native", mem_json(native), mem_text(native));
  Json unwritten = Json::array();
  std::string unwritten_text;
  for (const std::string& note : block_unwritten(words, index, native, unwritten)) {
    unwritten_text += "  " + note + "\n";
  }
  Result::Members unwritten_member;
  if (!unwritten.is_empty()) unwritten_member.emplace_back("unwritten", std::move(unwritten));
  report.block(unwritten_member, unwritten_text)
      .block({{"default_hue_offset", Json::boolean(rewritten)}},
             rewritten ? format("  note: hue offset below one degree: the library rewrites word "
                                "%u to the default offset %u\n",
                                index, PA_MEM_DEFAULT_HUE_OFFSET)
                       : std::string());
}

// A global record: what the register holds, the settings, and for v2 its zones.
void decode_glb(Result& report, const std::vector<uint32_t>& words, bool v2, const Zone* zone) {
  register_view(report, words, v2);
  uint32_t valid = kAllValid;
  const pa_glb_native_params native = v2 ? decode_v2_global(words, valid) : decode_v1(words);
  // The floor code reads back like a setting: say which it is.
  const std::string floor = (valid & PA_V2_SAT_VALID) != 0
                                ? floor_code_note(v2, words[record_word(kSatField, v2)])
                                : std::string();
  Result::Members members;
  if (!floor.empty()) members.emplace_back("floor_code", Json::boolean(true));
  // A v1 hue below the range is one the hue-shift revision wrote: say what it stands for.
  const uint32_t hue_word = words[record_word(kGlbFields[0], v2)];
  const std::string shifted = v2 ? std::string() : shifted_hue_note(hue_word);
  if (!shifted.empty())
    members.emplace_back("shifted_hue", Json::number(*shifted_hue_of(hue_word)));
  members.emplace_back("native", glb_json(native, valid));
  // A value outside its setting's range is no encoder's: said, from the library's own range.
  pa_glb_native_params max;
  pa_glb_native_params min;
  (void)display_pp_get_global_native_range(&max, &min);
  Json unwritten = Json::array();
  std::string text;
  for (const GlbField& f : kGlbFields) {
    const bool is_valid = (valid & f.valid_bit) != 0;
    const int32_t value = native.*(f.field);
    // A code no encoder writes is said first; one an encoder writes may still need a word.
    std::string note =
        is_valid ? glb_unwritten_note(v2, f, value, words, min.*(f.field), max.*(f.field)) : "";
    if (!note.empty()) {
      unwritten.push(Json::string(f.name));
    } else {
      note = f.bit == PA_NATIVE_SAT ? floor : f.bit == PA_NATIVE_HUE ? shifted : "";
    }
    text += labelled(f.name, (is_valid ? std::to_string(value) : std::string("(not valid)")) +
                                 (note.empty() ? "" : "  (" + note + ")"));
  }
  if (!unwritten.is_empty()) members.emplace_back("unwritten", std::move(unwritten));
  report.block(members, text);
  if (v2) {
    std::string zones_text;
    Json zones = zones_out(zones_text, words, zone, "");
    Json bounds = zone_bounds(zones_text, words, zone);
    report.block({{"zones", std::move(zones)}, {"zone_bounds", std::move(bounds)}}, zones_text);
  }
}

int decode(const Args& args, const std::string& generation, std::string& out) {
  const Zone* zone = zone_of(args);
  const std::string encoding = encoding_of(args);
  const bool block = generation == "mem" && zone == nullptr;
  const size_t count = generation == "v1" ? kV1Words : block ? kBlockWords : kV2Words;
  const std::string what = "decode " + generation +
                           (block                 ? " of a lone block"
                            : generation == "mem" ? " --zone"
                                                  : "");
  std::vector<uint32_t> words;
  const Problem problem = read_words(args, encoding, count, what, words);
  if (!problem.empty()) return stopped_by(problem, out);
  Result report("decode", args.json);
  report.asked("generation", Json::string(generation));
  if (generation == "mem") {
    decode_mem(report, words, zone);
  } else {
    decode_glb(report, words, generation == "v2", zone);
  }
  record_words(report, "", {}, words, words, false);
  out = report.render(0);
  return kExitOk;
}

}  // namespace

int run_decode(const Args& args, std::string& out) { return with_generation(args, out, decode); }

}  // namespace dpp::tool

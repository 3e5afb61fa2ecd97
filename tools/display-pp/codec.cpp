// SPDX-License-Identifier: Apache-2.0
// display-pp encode, decode and diff.
#include <cstring>
#include <optional>
#include <sstream>

#include "commands.h"
#include "device.h"
#include "display_pp.h"
#include "input.h"
#include "memcolor/zones.h"
#include "output.h"
#include "records_view.h"

namespace dpp::tool {
namespace {

using memcolor::Zone;

constexpr size_t kV1Words = sizeof(pa_ker_params) / sizeof(uint32_t);
constexpr size_t kV2Words = sizeof(pa_v2_ker_params) / sizeof(uint32_t);
constexpr size_t kBlockWords = sizeof(pa_mem_ker_params) / sizeof(uint32_t);

const Zone* find_zone(const std::string& name) {
  for (const Zone& zone : memcolor::kZones) {
    if (name == zone.name) return &zone;
  }
  return nullptr;
}

std::string zone_of(const Args& args, const Zone*& zone) {
  zone = nullptr;
  if (!args.values.count("zone")) return std::string();
  zone = find_zone(args.values.at("zone"));
  if (zone == nullptr)
    return "unknown zone " + shown(args.values.at("zone")) + ": skin, sky or foliage";
  return std::string();
}

std::string encoding_of(const Args& args, std::string& encoding) {
  encoding = "hex";
  return args.values.count("format") ? format_of(args.values.at("format"), encoding)
                                     : std::string();
}

// A record as text, JSON or words.
struct Report {
  explicit Report(const Args& args) : json(args.flags.count("json") != 0) {}
  bool json;
  Json object = Json::object();
  std::string text;
};

int finish(Report& report, int32_t result, std::string& out) {
  if (report.json) {
    report.object.set("result", Json::number(result));
    out = report.object.dump() + "\n";
  } else {
    out = report.text + format("result              %d%s\n", result,
                               result == 0 ? "" : " (the library reported a failure)");
  }
  return result == 0 ? kExitOk : kExitFailure;
}

// An encode the library refused writes no record: standard output stays empty (the failure is
// said on standard error), or the JSON object says so with the request and no words, so that a
// pipeline never passes on a record that was not written.
int encode_refused(Report& report, int32_t result, std::string& out) {
  note(format("the library reported a failure (result %d): no record is written", result));
  if (!report.json) {
    out.clear();
    return kExitFailure;
  }
  return finish(report, result, out);
}

// ---- global settings ---------------------------------------------------------------------------

// The five global settings, in the order every view lists them: the option that sets each, its
// name, its change bit, and the v2 valid bit under which the decoder reads it.
struct GlbField {
  const char* option;
  const char* name;
  int32_t pa_glb_native_params::*field;
  uint32_t bit;
  uint32_t valid_bit;
};
constexpr GlbField kGlbFields[] = {
    {"hue", "hue", &pa_glb_native_params::hue, PA_NATIVE_HUE, PA_V2_HUE_VALID},
    {"sat", "saturation", &pa_glb_native_params::saturation, PA_NATIVE_SAT, PA_V2_SAT_VALID},
    {"val", "value", &pa_glb_native_params::value, PA_NATIVE_VAL, PA_V2_VAL_VALID},
    {"cont", "contrast", &pa_glb_native_params::contrast, PA_NATIVE_CONT, PA_V2_CONT_VALID},
    {"thresh", "sat_thresh", &pa_glb_native_params::sat_thresh, PA_NATIVE_SAT_THRESH,
     PA_V2_SAT_VALID},
};

// --hue and friends into a native record, and the change bits they imply (or --bits).
std::string read_glb_settings(const Args& args, pa_glb_native_params& native, uint32_t& bits) {
  native = pa_glb_native_params{0, 0, 0, 0, 0};
  bits = 0;
  for (const GlbField& f : kGlbFields) {
    if (!args.values.count(f.option)) continue;
    std::string error;
    const std::optional<int32_t> value = parse_int(args.values.at(f.option), error);
    if (!value) return std::string("--") + f.option + ": " + error;
    native.*(f.field) = *value;
    bits |= f.bit;
  }
  if (args.flags.count("floor")) bits |= PA_NATIVE_SAT_FLOOR;
  if (args.flags.count("disable")) bits |= PA_NATIVE_DISABLE;
  if (args.values.count("bits")) {
    std::string error;
    const std::optional<uint32_t> outright = parse_word(args.values.at("bits"), error);
    if (!outright) return "--bits: " + error;
    for (const GlbField& f : kGlbFields) {
      if (args.values.count(f.option) && (*outright & f.bit) == 0) {
        note(format("--%s has no effect: --bits %s leaves out 0x%x, so %s comes from --current",
                    f.option, hex_word(*outright).c_str(), f.bit, f.name));
      }
    }
    for (const auto& [flag, bit] :
         {std::pair{"floor", PA_NATIVE_SAT_FLOOR}, std::pair{"disable", PA_NATIVE_DISABLE}}) {
      if (args.flags.count(flag) && (*outright & bit) == 0) {
        note(format("--%s has no effect: --bits %s leaves out 0x%x", flag,
                    hex_word(*outright).c_str(), bit));
      }
    }
    bits = *outright;
  }
  if ((bits & PA_NATIVE_DISABLE) != 0) {
    // Disable clears every global word and overrides every other bit.
    for (const GlbField& f : kGlbFields) {
      if (args.values.count(f.option)) {
        note(format("--%s has no effect with disable: every global word is cleared", f.option));
      }
    }
    if (args.values.count("current")) {
      note("--current has no effect with disable: every global word is cleared");
    }
  }
  if ((bits & PA_NATIVE_SAT_FLOOR) != 0 && args.values.count("sat")) {
    note("--sat has no effect with the floor: saturation becomes the floor code");
  }
  return std::string();
}

// --current H,S,V,C,T: the settings in force (zeros by default).
std::string read_current(const Args& args, pa_glb_native_params& current) {
  current = pa_glb_native_params{0, 0, 0, 0, 0};
  if (!args.values.count("current")) return std::string();
  std::stringstream list(args.values.at("current"));
  std::vector<int32_t> values;
  for (std::string item; std::getline(list, item, ',');) {
    std::string error;
    const std::optional<int32_t> value = parse_int(item, error);
    if (!value) return "--current: " + error;
    values.push_back(*value);
  }
  if (values.size() != 5) return "--current needs five whole numbers: hue,sat,val,cont,thresh";
  current = pa_glb_native_params{values[0], values[1], values[2], values[3], values[4]};
  return std::string();
}

// A note for every encoded setting that the library clamped into its range, told from what it
// wrote back rather than from the range alone: on revision 0x10010000 the v1 encoder takes hues
// one turn lower (90 is written back as -270, and -270 handed in is taken as 90), which is no
// clamp.
void note_clamped_glb(const pa_glb_native_params& source, const pa_glb_native_params& written,
                      uint32_t encoded_bits, bool v2) {
  pa_glb_native_params max;
  pa_glb_native_params min;
  (void)display_pp_get_global_native_range(&max, &min);
  constexpr int32_t kFullTurn = 360;
  for (const GlbField& f : kGlbFields) {
    if (v2 && (encoded_bits & f.bit) == 0) continue;
    if (f.bit == PA_NATIVE_SAT && (encoded_bits & PA_NATIVE_SAT_FLOOR) != 0) continue;
    const int32_t value = source.*(f.field);
    int32_t kept = written.*(f.field);
    const int32_t lo = min.*(f.field);
    const int32_t hi = max.*(f.field);
    if (!v2 && f.bit == PA_NATIVE_HUE && kept < lo) kept += kFullTurn;  // a shifted hue
    const bool shifted_alike =
        !v2 && f.bit == PA_NATIVE_HUE && (value == kept || value == kept - kFullTurn);
    if (value != kept && !shifted_alike) {
      note(format("%s %d is outside %d..%d: clamped to %d", f.name, value, lo, hi, kept));
    }
  }
}

// One short line for each setting that reads back other than it was written back, and why.
std::vector<std::string> glb_asymmetries(bool v2, const pa_glb_native_params& native,
                                         const pa_glb_native_params& back, uint32_t valid,
                                         uint32_t encoded) {
  std::vector<std::string> lines;
  const bool floor = native.saturation == PA_SAT_FLOOR_NATIVE;
  for (const GlbField& f : kGlbFields) {
    const int32_t written = native.*(f.field);
    const int32_t read = back.*(f.field);
    if ((encoded & f.bit) == 0 || (valid & f.valid_bit) == 0 || written == read) continue;
    const char* why = "divisions truncate toward zero";
    if (f.bit == PA_NATIVE_SAT && floor) {
      why = v2 ? "the v2 floor code 0xdf reads back as -25"
               : "the v1 floor code 0xc0 reads "
                 "back as -50";
    } else if (f.bit == PA_NATIVE_SAT && v2 && written < 0) {
      why = "v2 negative saturation is written on 65 steps and read on 127";
    } else if (f.bit == PA_NATIVE_SAT_THRESH && !v2) {
      why = "the v1 threshold is written on 127 steps and read on 255";
    }
    lines.push_back(format("%s %d reads back as %d: %s", f.name, written, read, why));
  }
  return lines;
}

// One line for each valid field of a v2 record that this encode left alone and that reads back
// other than the setting now in force: the record keeps its word, native takes --current's.
std::vector<std::string> glb_kept(const pa_glb_native_params& native,
                                  const pa_glb_native_params& back, uint32_t valid,
                                  uint32_t encoded) {
  std::vector<std::string> lines;
  for (const GlbField& f : kGlbFields) {
    if ((encoded & f.bit) != 0 || (valid & f.valid_bit) == 0) continue;
    if (back.*(f.field) == native.*(f.field)) continue;
    lines.push_back(
        format("%s not encoded (bit 0x%x clear): the record keeps %d; native takes %d "
               "from --current",
               f.name, f.bit, back.*(f.field), native.*(f.field)));
  }
  return lines;
}

// A decoded record: the fields whose valid bit is set (v1 sets them all).
Json glb_valid_json(const pa_glb_native_params& n, uint32_t valid) {
  Json fields = Json::object();
  for (const GlbField& f : kGlbFields) {
    if (valid & f.valid_bit) fields.set(f.name, Json::number(n.*(f.field)));
  }
  return fields;
}

// Each field as "name value", or "name (not valid)".
std::vector<std::pair<const char*, std::string>> glb_valid_fields(const pa_glb_native_params& n,
                                                                  uint32_t valid) {
  std::vector<std::pair<const char*, std::string>> fields;
  for (const GlbField& f : kGlbFields) {
    fields.emplace_back(f.name,
                        (valid & f.valid_bit) ? std::to_string(n.*(f.field)) : "(not valid)");
  }
  return fields;
}

std::string glb_valid_text(const pa_glb_native_params& n, uint32_t valid) {
  std::string text;
  for (const auto& [name, value] : glb_valid_fields(n, valid)) {
    text += (text.empty() ? "" : ", ") + std::string(name) + " " + value;
  }
  return text;
}

constexpr uint32_t kAllValid =
    PA_V2_HUE_VALID | PA_V2_SAT_VALID | PA_V2_VAL_VALID | PA_V2_CONT_VALID;

// What a v2 record's global fields decode to, and which are valid.
pa_glb_native_params decode_v2_global(const std::vector<uint32_t>& words, uint32_t& valid) {
  pa_v2_ker_params record;
  std::memcpy(&record, words.data(), sizeof(record));
  pa_glb_native_params native{0, 0, 0, 0, 0};
  (void)display_pp_pa_v2_glb_ker_to_native_params(&record, &native);  // can't fail: no nulls
  valid = record.flags & kAllValid;
  return native;
}

pa_glb_native_params decode_v1(const std::vector<uint32_t>& words) {
  pa_ker_params record;
  std::memcpy(&record, words.data(), sizeof(record));
  pa_glb_native_params native{0, 0, 0, 0, 0};
  (void)display_pp_pa_glb_ker_to_native_params(&record, &native);  // can't fail: no nulls
  return native;
}

// One zone of a v2 record (or a lone block at 0), decoded on a copy: the caller's words stay.
pa_mem_native_params decode_block(const std::vector<uint32_t>& words, uint32_t index,
                                  bool& rewritten) {
  std::vector<uint32_t> copy = words;
  pa_mem_native_params native{0, 0, 0};
  (void)display_pp_pa_mem_ker_to_native_params(copy.data(), index, &native);  // no nulls
  rewritten = copy != words;
  return native;
}

// All three zones of a v2 record (or only `only`): a line each into `text`, and their object.
Json zones_out(std::string& text, const std::vector<uint32_t>& words, const Zone* only,
               const char* indent = "") {
  Json zones = Json::object();
  for (const Zone& zone : memcolor::kZones) {
    if (only != nullptr && only != &zone) continue;
    bool rewritten = false;
    const pa_mem_native_params native = decode_block(words, zone.word_index, rewritten);
    const char* offset_note = rewritten ? "  (hue offset below one degree: default 64)" : "";
    text += format("%s%-19s %s%s\n", indent, zone.name, mem_text(native).c_str(), offset_note);
    Json entry = mem_json(native);
    entry.set("default_hue_offset", Json::boolean(rewritten));
    zones.set(zone.name, std::move(entry));
  }
  return zones;
}

// The record an encode updates: --record (hex or bin), or zeros.
std::string initial_v2_record(const Args& args, const std::string& encoding,
                              pa_v2_ker_params& record) {
  std::memset(&record, 0, sizeof(record));
  if (!args.values.count("record")) return std::string();
  std::vector<uint32_t> words;
  std::string error =
      read_record(args.values.at("record"), encoding, kV2Words, "a v2 record", words);
  if (error.empty()) std::memcpy(&record, words.data(), sizeof(record));
  return error;
}

// Prints only the record: one line of hex, or its raw bytes.
int words_only(const std::vector<uint32_t>& words, const std::string& encoding, int32_t result,
               std::string& out) {
  out = encoding == "bin" ? record_bytes(words) : words_line(words);
  return result == 0 ? kExitOk : kExitFailure;
}

// Writing a record in binary means writing the record itself: --format bin implies --words.
bool words_wanted(const Args& args, const std::string& encoding) {
  return args.flags.count("words") != 0 || encoding == "bin";
}

int encode_glb(const Args& args, bool v2, std::string& out) {
  pa_glb_native_params native;
  pa_glb_native_params current;
  uint32_t bits = 0;
  std::string encoding;
  std::string error = encoding_of(args, encoding);
  if (error.empty()) error = read_glb_settings(args, native, bits);
  if (error.empty()) error = read_current(args, current);
  pa_v2_ker_params v2_record;
  if (error.empty() && v2) error = initial_v2_record(args, encoding, v2_record);
  if (error.empty() && !v2 && args.values.count("record")) {
    error = "v1 rewrites every word: no --record";
  }
  if (error.empty()) error = apply_device(args);
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }

  const pa_glb_native_params requested = native;
  const uint32_t bits_in = bits;
  const bool disable = (bits & PA_NATIVE_DISABLE) != 0;
  // v1 encodes every field, from the request or from --current; v2 only the changed ones.
  pa_glb_native_params source = current;
  for (const GlbField& f : kGlbFields) {
    if (bits & f.bit) source.*(f.field) = requested.*(f.field);
  }
  int32_t result;
  std::vector<uint32_t> before;
  std::vector<uint32_t> after;
  if (v2) {
    before = words_of(v2_record);
    result = display_pp_pa_v2_glb_native_to_ker_params(&v2_record, &native, &current, bits);
    after = words_of(v2_record);
  } else {
    pa_ker_params v1_record{};
    before = words_of(v1_record);
    result = display_pp_pa_glb_native_to_ker_params(&v1_record, &native, &current, &bits);
    after = words_of(v1_record);
  }
  if (result == 0 && !disable) note_clamped_glb(source, native, bits_in, v2);
  // What the words read back as through the matching decoder.
  uint32_t valid = kAllValid;
  const pa_glb_native_params back = v2 ? decode_v2_global(after, valid) : decode_v1(after);
  // Read-back notes are for the fields this call wrote: v1 writes every word, v2 only the
  // fields whose change bit is set; a field left alone keeps whatever the record held.
  uint32_t written =
      PA_NATIVE_HUE | PA_NATIVE_SAT | PA_NATIVE_VAL | PA_NATIVE_CONT | PA_NATIVE_SAT_THRESH;
  if (v2) {
    written = 0;
    for (const GlbField& f : kGlbFields) {
      if ((bits & (f.bit | (f.bit == PA_NATIVE_SAT ? PA_NATIVE_SAT_FLOOR : 0))) != 0) {
        written |= f.bit;
      }
    }
  }
  std::vector<std::string> asymmetries;
  std::vector<std::string> kept;
  if (result == 0 && !disable) {
    for (const std::string& line : glb_asymmetries(v2, native, back, valid, written)) {
      asymmetries.push_back(line);
    }
    if (v2) kept = glb_kept(native, back, valid, written);
  }
  Report report(args);
  if (result != 0) {
    report.object.set("command", Json::string("encode"))
        .set("generation", Json::string(v2 ? "v2" : "v1"))
        .set("change_bits", Json::hex(bits_in))
        .set("requested", glb_json(requested))
        .set("current", glb_json(current));
    return encode_refused(report, result, out);
  }
  if (words_wanted(args, encoding)) {
    if (report.json) note("--json has no effect with --words: the record's words are written");
    for (const std::string& line : asymmetries) note("read back: " + line);
    for (const std::string& line : kept) note(line);
    return words_only(after, encoding, result, out);
  }

  const std::vector<std::string> names = v2 ? v2_word_names() : v1_word_names();
  if (report.json) {
    Json notes = Json::array();
    for (const std::string& line : asymmetries) notes.push(Json::string(line));
    for (const std::string& line : kept) notes.push(Json::string(line));
    report.object.set("command", Json::string("encode"))
        .set("generation", Json::string(v2 ? "v2" : "v1"))
        .set("change_bits", Json::hex(bits_in));
    if (!v2) report.object.set("change_bits_after", Json::hex(bits));
    report.object.set("requested", glb_json(requested))
        .set("current", glb_json(current))
        .set("native", glb_json(native));
    words_json(report.object, before, after);
    report.object.set("read_back", glb_valid_json(back, valid)).set("notes", std::move(notes));
  } else {
    report.text += "change bits         " + hex_word(bits_in);
    if (!v2 && bits != bits_in) report.text += " -> " + hex_word(bits) + " (disable)";
    report.text += "\nrequested           " + glb_text(requested) + "\n";
    report.text += "in force            " + glb_text(current) + "\n";
    report.text += "native now          " + glb_text(native) + "\n";
    report.text += v2 ? "pa_v2_ker_params\n" : "pa_ker_params\n";
    report.text += words_text(names, before, after);
    report.text += "read back           " + glb_valid_text(back, valid) + "\n";
    for (const std::string& line : asymmetries) report.text += "  note: " + line + "\n";
    for (const std::string& line : kept) report.text += "  note: " + line + "\n";
  }
  return finish(report, result, out);
}

int encode_mem(const Args& args, std::string& out) {
  std::string error;
  for (const char* option : {"cont", "thresh", "current", "device", "sysfs", "prop-file"}) {
    if (error.empty() && args.values.count(option)) {
      error = std::string("--") + option + " has no meaning for memory colours";
    }
  }
  if (error.empty() && !args.props.empty()) error = "--prop has no meaning for memory colours";
  if (error.empty() && (args.flags.count("floor") || args.flags.count("disable"))) {
    error = "--floor and --disable are global settings";
  }
  pa_mem_native_params native{0, 0, 0};
  struct Field {
    const char* option;
    int32_t pa_mem_native_params::*field;
  };
  const Field fields[] = {{"hue", &pa_mem_native_params::hue},
                          {"sat", &pa_mem_native_params::saturation},
                          {"val", &pa_mem_native_params::value}};
  for (const Field& f : fields) {
    if (!error.empty() || !args.values.count(f.option)) continue;
    const std::optional<int32_t> value = parse_int(args.values.at(f.option), error);
    if (!value) error.insert(0, std::string("--") + f.option + ": ");
    if (value) native.*(f.field) = *value;
  }
  const Zone* zone = nullptr;
  if (error.empty()) error = zone_of(args, zone);
  uint32_t type = zone != nullptr ? zone->selector : 0;
  if (error.empty() && args.values.count("bits")) {
    const std::optional<uint32_t> outright = parse_word(args.values.at("bits"), error);
    if (!outright) {
      error = "--bits: " + error;
    } else if (zone != nullptr && memcolor::zone_for(*outright) != zone) {
      error = "--zone " + std::string(zone->name) + " and --bits " + hex_word(*outright) +
              " choose different zones";
    } else {
      type = *outright;
    }
  }
  if (error.empty() && zone == nullptr && !args.values.count("bits")) {
    error = "encode mem needs --zone skin|sky|foliage (or --bits)";
  }
  std::string encoding;
  if (error.empty()) error = encoding_of(args, encoding);
  pa_v2_ker_params record;
  if (error.empty()) error = initial_v2_record(args, encoding, record);
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }

  pa_mem_native_params max;
  pa_mem_native_params min;
  (void)display_pp_get_mem_native_range(&max, &min);
  for (const Field& f : fields) {
    const int32_t value = native.*(f.field);
    if (memcolor::zone_for(type) != nullptr && (value < min.*(f.field) || value > max.*(f.field))) {
      note(format("%s %d is outside %d..%d: clamped to %d", f.option, value, min.*(f.field),
                  max.*(f.field), value < min.*(f.field) ? min.*(f.field) : max.*(f.field)));
    }
  }
  const pa_mem_native_params requested = native;
  const std::vector<uint32_t> before = words_of(record);
  const int32_t result = display_pp_pa_mem_native_to_ker_params(&record, &native, type);
  const std::vector<uint32_t> after = words_of(record);
  Report report(args);
  const Zone* chosen = memcolor::zone_for(type);
  pa_mem_native_params back{0, 0, 0};
  bool rewritten = false;
  if (result == 0 && chosen != nullptr) back = decode_block(after, chosen->word_index, rewritten);
  const bool truncated =
      result == 0 && (back.hue != native.hue || back.saturation != native.saturation ||
                      back.value != native.value);
  if (result != 0) {
    report.object.set("command", Json::string("encode"))
        .set("generation", Json::string("mem"))
        .set("type", Json::hex(type))
        .set("requested", mem_json(requested));
    return encode_refused(report, result, out);
  }
  if (words_wanted(args, encoding)) {
    if (report.json) note("--json has no effect with --words: the record's words are written");
    if (truncated) note("read back: " + mem_text(back) + ": decoding truncates toward zero");
    return words_only(after, encoding, result, out);
  }
  if (report.json) {
    Json notes = Json::array();
    if (truncated) notes.push(Json::string("decoding truncates toward zero: one step nearer zero"));
    report.object.set("command", Json::string("encode"))
        .set("generation", Json::string("mem"))
        .set("type", Json::hex(type))
        .set("requested", mem_json(requested))
        .set("native", mem_json(native));
    words_json(report.object, before, after);
    if (result == 0) report.object.set("read_back", mem_json(back));
    report.object.set("notes", std::move(notes));
  } else {
    report.text += "zone selector       " + hex_word(type) + "\n";
    report.text += "requested           " + mem_text(requested) + "\n";
    report.text += "native now          " + mem_text(native) + "\n";
    report.text += "pa_v2_ker_params\n" + words_text(v2_word_names(), before, after);
    if (result == 0) {
      report.text += "read back           " + mem_text(back) + "\n";
      if (truncated)
        report.text += "  note: decoding truncates toward zero: one step nearer zero\n";
    }
  }
  return finish(report, result, out);
}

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

int diff(const Args& args, const std::string& generation, std::string& out) {
  std::string encoding;
  std::string error = encoding_of(args, encoding);
  if (error.empty() && generation == "mem") error = "diff compares v1 or v2 records";
  if (error.empty() && args.positional.size() != 3) error = "diff takes two records: A B";
  if (error.empty() && args.positional[1] == "-" && args.positional[2] == "-") {
    error = "only one of A and B can be standard input";
  }
  const size_t count = generation == "v1" ? kV1Words : kV2Words;
  std::vector<uint32_t> a;
  std::vector<uint32_t> b;
  if (error.empty()) error = read_record(args.positional[1], encoding, count, "record A", a);
  if (error.empty()) error = read_record(args.positional[2], encoding, count, "record B", b);
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }
  Report report(args);
  const std::vector<std::string> names = generation == "v1" ? v1_word_names() : v2_word_names();
  Json differing = Json::array();
  report.text += "word                       A           B\n";
  for (size_t i = 0; i < count; ++i) {
    if (a[i] == b[i]) continue;
    report.text += format("  %-2zu %-22s %s  %s\n", i, names[i].c_str(), hex_word(a[i]).c_str(),
                          hex_word(b[i]).c_str());
    differing.push(Json::object()
                       .set("index", Json::number(static_cast<int64_t>(i)))
                       .set("name", Json::string(names[i]))
                       .set("a", Json::hex(a[i]))
                       .set("b", Json::hex(b[i])));
  }
  if (a == b) report.text += "  (none: the records are the same)\n";
  report.object.set("command", Json::string("diff"))
      .set("generation", Json::string(generation))
      .set("differing", std::move(differing));
  // As cmp and git diff --exit-code: status 1 says the records differ.
  const bool exit_code = args.flags.count("exit-code") != 0 || args.flags.count("quiet") != 0;
  if (args.flags.count("quiet")) {
    out.clear();
    return a == b ? kExitOk : kExitFailure;
  }
  for (const auto& [label, words] : {std::pair{"a", &a}, std::pair{"b", &b}}) {
    uint32_t valid = kAllValid;
    const pa_glb_native_params native =
        generation == "v1" ? decode_v1(*words) : decode_v2_global(*words, valid);
    report.text += format("%s decodes to         ", label[0] == 'a' ? "A" : "B") +
                   glb_valid_text(native, valid) + "\n";
    Json side = Json::object().set("native", glb_valid_json(native, valid));
    if (generation == "v2") side.set("zones", zones_out(report.text, *words, nullptr, "  "));
    report.object.set(label, std::move(side));
  }
  const int status = finish(report, 0, out);
  return exit_code && a != b ? kExitFailure : status;
}

std::string generation_of(const Args& args, std::string& generation) {
  if (args.positional.empty()) return "which generation: v1, v2 or mem";
  generation = args.positional[0];
  if (generation != "v1" && generation != "v2" && generation != "mem") {
    return "unknown generation " + shown(generation) + ": v1, v2 or mem";
  }
  return std::string();
}

}  // namespace

int run_encode(const Args& args, std::string& out) {
  std::string generation;
  std::string error = generation_of(args, generation);
  if (error.empty() && args.positional.size() > 1) {
    error = "unexpected argument " + shown(args.positional[1]);
  }
  if (error.empty() && generation != "mem" && args.values.count("zone")) {
    error = "--zone is a memory-colour option";
  }
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }
  if (generation == "mem") return encode_mem(args, out);
  return encode_glb(args, generation == "v2", out);
}

// decode and diff: the generation first, then the command itself.
template <typename Command>
int with_generation(const Args& args, std::string& out, Command command) {
  std::string generation;
  std::string error = generation_of(args, generation);
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }
  return command(args, generation, out);
}

int run_decode(const Args& args, std::string& out) { return with_generation(args, out, decode); }

int run_diff(const Args& args, std::string& out) { return with_generation(args, out, diff); }

}  // namespace dpp::tool

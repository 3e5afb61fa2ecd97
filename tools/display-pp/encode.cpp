// SPDX-License-Identifier: Apache-2.0
// display-pp encode: native settings into kernel words, with what they read back as.
#include <cstring>
#include <optional>
#include <sstream>

#include "codec.h"
#include "commands.h"
#include "device.h"
#include "input.h"
#include "library_log.h"
#include "records_view.h"

namespace dpp::tool {
namespace {

using namespace codec;

// An encode the library refused writes no record: standard output stays empty (the failure is
// said on standard error), or the JSON object says so with the request and no words, so that a
// pipeline never passes on a record that was not written.
int encode_refused(Report& report, int32_t result, const std::string& reason, std::string& out) {
  note(format("the library reported a failure (result %d): no record is written: %s", result,
              reason.c_str()));
  report.object.set("error", Json::string(reason));
  if (!report.json) {
    out.clear();
    return kExitFailure;
  }
  return finish(report, result, out);
}

// Masks are written in hex everywhere else: a decimal --bits of more than one digit is said as
// the mask it is, so that "--bits 16" is not taken for 0x16 unseen.
void note_decimal_mask(const std::string& text, uint32_t mask) {
  if (mask < 10 || text.compare(0, 2, "0x") == 0 || text.compare(0, 2, "0X") == 0) return;
  note(format("--bits %s is decimal: the mask %s", text.c_str(), hex_word(mask).c_str()));
}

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
    const std::optional<uint32_t> outright = parse_mask(args.values.at("bits"), error);
    if (!outright) return "--bits: " + error;
    note_decimal_mask(args.values.at("bits"), *outright);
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
  if (args.values.at("current") == "record") return std::string();  // see current_from_record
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
// wrote back rather than from the range alone: on revision PA_V1_HUE_SHIFT_REVISION the v1 encoder
// takes hues one turn lower (90 is written back as -270, and -270 handed in is taken as 90), which
// is no clamp.
void note_clamped_glb(const pa_glb_native_params& source, const pa_glb_native_params& written,
                      uint32_t encoded_bits, bool v2) {
  pa_glb_native_params max;
  pa_glb_native_params min;
  (void)display_pp_get_global_native_range(&max, &min);
  for (const GlbField& f : kGlbFields) {
    if (v2 && (encoded_bits & f.bit) == 0) continue;
    if (f.bit == PA_NATIVE_SAT && (encoded_bits & PA_NATIVE_SAT_FLOOR) != 0) continue;
    const int32_t value = source.*(f.field);
    int32_t kept = written.*(f.field);
    const int32_t lo = min.*(f.field);
    const int32_t hi = max.*(f.field);
    // A shifted hue (180 is written as -180, one turn lower, too).
    if (!v2 && f.bit == PA_NATIVE_HUE && (kept < lo || (kept == lo && value > 0))) {
      kept += PA_HUE_FULL_TURN;
    }
    const bool shifted_alike =
        !v2 && f.bit == PA_NATIVE_HUE && (value == kept || value == kept - PA_HUE_FULL_TURN);
    if (value != kept && !shifted_alike) {
      note(format("%s %d is outside %d..%d: clamped to %d", f.name, value, lo, hi, kept));
    }
  }
}

// On revision PA_V1_HUE_SHIFT_REVISION the v1 encoder writes a positive hue one turn lower, and
// takes a hue below the range as given, the shifted form of a positive one: both are said, as no
// clamp is.
void note_shifted_hue(int32_t asked, int32_t written) {
  constexpr int32_t kLowest = PA_GLB_HUE_MIN;
  if (written >= kLowest && !(written == kLowest && asked > 0)) return;
  if (written == asked) {
    note(format("hue %d is below %d: revision 0x%08x takes it as given, the shifted form of %d",
                asked, kLowest, static_cast<uint32_t>(PA_V1_HUE_SHIFT_REVISION),
                asked + PA_HUE_FULL_TURN));
  } else {
    // What is shifted is the hue after any clamp: 200 is clamped to 180, written as -180.
    note(
        format("hue %d is written one turn lower, as %d: revision 0x%08x takes positive hues "
               "shifted by -%d",
               written + PA_HUE_FULL_TURN, written, static_cast<uint32_t>(PA_V1_HUE_SHIFT_REVISION),
               PA_HUE_FULL_TURN));
  }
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
  const bool current_from_record =
      args.values.count("current") != 0 && args.values.at("current") == "record";
  if (error.empty() && current_from_record) {
    if (!v2) {
      error = "--current record takes the settings in force from --record: v2 only";
    } else if (!args.values.count("record")) {
      error = "--current record takes the settings in force from --record, which is not given";
    } else {
      // As a display service does: the settings in force are what the record decodes to, with
      // the fields whose valid bit is clear at 0.
      uint32_t valid = 0;
      const pa_glb_native_params decoded = decode_v2_global(words_of(v2_record), valid);
      for (const GlbField& f : kGlbFields) {
        if (valid & f.valid_bit) current.*(f.field) = decoded.*(f.field);
      }
    }
  }
  if (error.empty()) error = apply_device(args);
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }

  const pa_glb_native_params requested = native;
  const uint32_t bits_in = bits;
  const bool disable = (bits & PA_NATIVE_DISABLE) != 0;
  if (v2 && (bits & (kAllGlobalBits | PA_NATIVE_SAT_FLOOR | PA_NATIVE_DISABLE)) == 0) {
    note("no setting and no change bit: v2 changes nothing, the record is written as it was");
  }
  if (v2 && device_option_given(args) != nullptr && display_pp_pa_v2_supported() == 0) {
    int32_t revision = 0;
    (void)display_pp_get_hw_revision(&revision);
    note(format("the device has no PA v2 (revision 0x%08x): its driver takes v1 records",
                static_cast<uint32_t>(revision)));
  }
  // v1 encodes every field, from the request or from --current; v2 only the changed ones.
  pa_glb_native_params source = current;
  for (const GlbField& f : kGlbFields) {
    if (bits & f.bit) source.*(f.field) = requested.*(f.field);
  }
  int32_t result;
  std::vector<uint32_t> before;
  std::vector<uint32_t> after;
  LibraryLog log;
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
  const std::string logged = joined(log.take());
  if (result == 0 && !disable) note_clamped_glb(source, native, bits_in, v2);
  if (result == 0 && !disable && !v2) note_shifted_hue(source.hue, native.hue);
  // What the words read back as through the matching decoder.
  uint32_t valid = kAllValid;
  const pa_glb_native_params back = v2 ? decode_v2_global(after, valid) : decode_v1(after);
  // Read-back notes are for the fields this call wrote: v1 writes every word, v2 only the
  // fields whose change bit is set; a field left alone keeps whatever the record held.
  uint32_t written = kAllGlobalBits;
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
    // Only v1 can fail on good records: it needs the hardware revision.
    std::string reason = logged.empty() ? "the library reported a failure" : logged;
    if (!v2) {
      reason = (nodes_given(args) ? "v1 needs the hardware revision, which the device's "
                                    "capability node does not give ("
                                  : "v1 needs the hardware revision: give the device with "
                                    "--device DIR or --sysfs DIR (the library read the "
                                    "real node: ") +
               reason + ")";
    }
    return encode_refused(report, result, reason, out);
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
    // The clamp and no-effect notes, which standard error gets too.
    for (const std::string& line : pending_notes()) notes.push(Json::string(line));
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

// The encoder takes the first zone bit of a selector: the other zone bits it holds do nothing.
void note_ignored_zones(uint32_t type) {
  const Zone* chosen = zone_for(type);
  if (chosen == nullptr) return;
  for (const Zone& zone : kZones) {
    if (&zone != chosen && (type & zone.selector) != 0) {
      note(format("--bits %s: the %s bit %s is ignored; the first zone bit, %s, wins",
                  hex_word(type).c_str(), zone.name, hex_word(zone.selector).c_str(),
                  chosen->name));
    }
  }
}

int encode_mem(const Args& args, std::string& out) {
  std::string error;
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
    const std::optional<uint32_t> outright = parse_mask(args.values.at("bits"), error);
    if (outright) note_decimal_mask(args.values.at("bits"), *outright);
    if (!outright) {
      error = "--bits: " + error;
    } else if (zone != nullptr && zone_for(*outright) != zone) {
      error = "--zone " + std::string(zone->name) + " and --bits " + hex_word(*outright) +
              " choose different zones";
    } else {
      type = *outright;
      note_ignored_zones(type);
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
    if (zone_for(type) != nullptr && (value < min.*(f.field) || value > max.*(f.field))) {
      note(format("%s %d is outside %d..%d: clamped to %d", f.option, value, min.*(f.field),
                  max.*(f.field), value < min.*(f.field) ? min.*(f.field) : max.*(f.field)));
    }
  }
  const pa_mem_native_params requested = native;
  const std::vector<uint32_t> before = words_of(record);
  LibraryLog log;
  const int32_t result = display_pp_pa_mem_native_to_ker_params(&record, &native, type);
  const std::string logged = joined(log.take());
  const std::vector<uint32_t> after = words_of(record);
  Report report(args);
  const Zone* chosen = zone_for(type);
  pa_mem_native_params back{0, 0, 0};
  bool rewritten = false;
  if (result == 0 && chosen != nullptr) back = decode_block(after, chosen->word_index, rewritten);
  const std::vector<std::string> asymmetries =
      result == 0 ? mem_asymmetries(native, back) : std::vector<std::string>();
  if (result != 0) {
    report.object.set("command", Json::string("encode"))
        .set("generation", Json::string("mem"))
        .set("type", Json::hex(type))
        .set("requested", mem_json(requested));
    return encode_refused(report, result,
                          logged.empty() ? "the library reported a failure" : logged, out);
  }
  if (words_wanted(args, encoding)) {
    if (report.json) note("--json has no effect with --words: the record's words are written");
    for (const std::string& line : asymmetries) note("read back: " + line);
    return words_only(after, encoding, result, out);
  }
  if (report.json) {
    Json notes = Json::array();
    for (const std::string& line : asymmetries) notes.push(Json::string(line));
    for (const std::string& line : pending_notes()) notes.push(Json::string(line));
    report.object.set("command", Json::string("encode"))
        .set("generation", Json::string("mem"))
        .set("type", Json::hex(type))
        .set("zone", Json::string(chosen->name))
        .set("requested", mem_json(requested))
        .set("native", mem_json(native));
    words_json(report.object, before, after);
    if (result == 0) report.object.set("read_back", mem_json(back));
    report.object.set("notes", std::move(notes));
  } else {
    report.text += "zone selector       " + hex_word(type) + " (" + chosen->name + ")\n";
    report.text += "requested           " + mem_text(requested) + "\n";
    report.text += "native now          " + mem_text(native) + "\n";
    report.text += "pa_v2_ker_params\n" + words_text(v2_word_names(), before, after);
    if (result == 0) {
      report.text += "read back           " + mem_text(back) + "\n";
      for (const std::string& line : asymmetries) report.text += "  note: " + line + "\n";
    }
  }
  return finish(report, result, out);
}

}  // namespace

int run_encode(const Args& args, std::string& out) {
  std::string generation;
  std::string error = generation_of(args, generation);
  if (error.empty() && args.positional.size() > 1) {
    error = "unexpected argument " + shown(args.positional[1]);
  }
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }
  if (generation == "mem") return encode_mem(args, out);
  return encode_glb(args, generation == "v2", out);
}

}  // namespace dpp::tool

// SPDX-License-Identifier: Apache-2.0
// display-pp encode: native settings into kernel words, with what they read back as.
#include <cstring>
#include <optional>
#include <sstream>
#include <tuple>

#include "codec.h"
#include "commands.h"
#include "device_opening.h"
#include "facts.h"
#include "input.h"
#include "library_log.h"
#include "records_view.h"

namespace dpp::tool {
namespace {

using namespace codec;

// The bits of a global change-bit word that mean something to the encoders.
constexpr uint32_t kGlobalMeaning = kAllGlobalBits | PA_NATIVE_SAT_FLOOR | PA_NATIVE_DISABLE;

// What an encode was asked: the settings, the record it updates and how its words are written.
struct Request {
  std::string generation;
  bool v2 = false;
  pa_glb_native_params native{0, 0, 0, 0, 0};
  pa_glb_native_params current{0, 0, 0, 0, 0};
  pa_mem_native_params mem{0, 0, 0};
  uint32_t bits = 0;  // the change bits, or the zone selector (mem)
  bool bits_given = false;
  std::string encoding;      // --format: how --record is read
  std::string out_encoding;  // how --words writes the record
  pa_v2_ker_params record{};
};

// Each field's option, when given, into `settings`, and `given(field)` for it: "" or the error.
template <typename Field, size_t N, typename Settings, typename Given>
std::string read_settings(const Args& args, const Field (&fields)[N], Settings& settings,
                          Given given) {
  for (const Field& f : fields) {
    const std::optional<int32_t>& value = args.*(f.setting);
    if (!value) continue;
    settings.*(f.field) = *value;
    given(f);
  }
  return std::string();
}

// A note for every encoded setting that the encoder wrote back other than asked: clamped into
// its native range `min`..`max`, or on revision PA_V1_HUE_SHIFT_REVISION a v1 hue one turn lower.
// `skip(field)` leaves out a field that was not encoded.
template <typename Field, size_t N, typename Settings, typename Skip>
void note_written(const Field (&fields)[N], const Settings& asked, const Settings& written,
                  const Settings& max, const Settings& min, Skip skip) {
  for (const Field& f : fields) {
    if (skip(f)) continue;
    for (const std::string& line : written_sentences(f.name, asked.*(f.field), written.*(f.field),
                                                     min.*(f.field), max.*(f.field))) {
      note(line);
    }
  }
}

// Masks are written in hex everywhere else: a decimal --bits of more than one digit is said as
// the mask it is, so that "--bits 16" is not taken for 0x16 unseen.
void note_decimal_mask(const std::string& text, uint32_t mask) {
  if (mask < 10 || text.compare(0, 2, "0x") == 0 || text.compare(0, 2, "0X") == 0) return;
  note(format("--bits %s is decimal: the mask %s", text.c_str(), hex_word(mask).c_str()));
}

// --bits, when given: the mask, said as such when written in decimal.
std::string read_bits(const Args& args, Request& request) {
  if (!args.bits) return std::string();
  note_decimal_mask(args.bits->text, args.bits->value);
  request.bits = args.bits->value;
  request.bits_given = true;
  return std::string();
}

// What --bits leaves out of the options given, and what it holds that means nothing: one note
// each, and none that another makes void (disable overrides every other bit).
void note_global_bits(const Args& args, const Request& request) {
  const uint32_t bits = request.bits;
  const std::string mask = hex_word(bits);
  if ((bits & ~kGlobalMeaning) != 0) {
    note(format("--bits %s: bits 0x%x mean nothing to the global encoders", mask.c_str(),
                bits & ~kGlobalMeaning));
  }
  if ((bits & PA_NATIVE_DISABLE) != 0) {
    // What disable does differs: v1 leaves the record's words as they are and writes only the
    // disable operation into the change bits, v2 clears the global flags and words.
    const bool v1 = !args.positional.empty() && args.positional[0] == "v1";
    const char* what = v1 ? "the record is left as it is and the change bits become the "
                            "disable operation"
                          : "every global word is cleared";
    for (const GlbField& f : kGlbFields) {
      if (args.*(f.setting)) note(format("--%s has no effect with disable: %s", f.option, what));
    }
    if (args.current) note(format("--current has no effect with disable: %s", what));
    return;
  }
  for (const GlbField& f : kGlbFields) {
    if (request.bits_given && args.*(f.setting) && (bits & f.bit) == 0) {
      note(format("--%s has no effect: --bits %s leaves out 0x%x, so %s comes from --current",
                  f.option, mask.c_str(), f.bit, f.name));
    }
  }
  for (const auto& [flag, given, bit] :
       {std::tuple{"floor", bool{args.floor}, uint32_t{PA_NATIVE_SAT_FLOOR}},
        std::tuple{"disable", bool{args.disable}, uint32_t{PA_NATIVE_DISABLE}}}) {
    if (request.bits_given && given && (bits & bit) == 0) {
      note(format("--%s has no effect: --bits %s leaves out 0x%x", flag, mask.c_str(), bit));
    }
  }
  if ((bits & PA_NATIVE_SAT_FLOOR) != 0 && args.sat && (bits & PA_NATIVE_SAT)) {
    note("--sat has no effect with the floor: saturation becomes the floor code");
  }
  if (request.v2 && (bits & kGlobalMeaning) == 0) {
    note("no change bit: v2 changes nothing, the record is written as it was");
  }
}

// --hue and friends into the native record, and the change bits they imply (or --bits).
std::string read_glb_settings(const Args& args, Request& request) {
  std::string error = read_settings(args, kGlbFields, request.native,
                                    [&](const GlbField& f) { request.bits |= f.bit; });
  if (!error.empty()) return error;
  if (args.floor) request.bits |= PA_NATIVE_SAT_FLOOR;
  if (args.disable) request.bits |= PA_NATIVE_DISABLE;
  const uint32_t implied = request.bits;
  error = read_bits(args, request);
  if (!request.bits_given) request.bits = implied;
  return error;
}

// v2 encodes only the fields whose bit is set and takes the others as in force from --current,
// as given: one outside its range is no setting the encoder would write.
void note_current_outside(const pa_glb_native_params& current) {
  pa_glb_native_params max;
  pa_glb_native_params min;
  (void)display_pp_get_global_native_range(&max, &min);
  for (const GlbField& f : kGlbFields) {
    const int32_t value = current.*(f.field);
    // The floor value is what a floored encode writes back, so a setting in force like any.
    if (f.bit == PA_NATIVE_SAT && value == PA_SAT_FLOOR_NATIVE) continue;
    if (value < min.*(f.field) || value > max.*(f.field)) {
      note(format("--current: %s %d is outside %d..%d; v2 takes it as in force unclamped", f.name,
                  value, min.*(f.field), max.*(f.field)));
    }
  }
}

// --current H,S,V,C,T: the settings in force (zeros by default); "record" takes them from
// --record, as a display service does: what the record decodes to, a field whose valid bit is
// clear at 0.
std::string read_current(const Args& args, Request& request) {
  if (!args.current) return std::string();
  const std::string& given = *args.current;
  if (given == "record") {
    if (!request.v2) return "--current record takes the settings in force from --record: v2 only";
    if (!args.record) {
      return "--current record takes the settings in force from --record, which is not given";
    }
    uint32_t valid = 0;
    const pa_glb_native_params decoded = decode_v2_global(words_of(request.record), valid);
    for (const GlbField& f : kGlbFields) {
      if (valid & f.valid_bit) request.current.*(f.field) = decoded.*(f.field);
    }
    return std::string();
  }
  std::stringstream list(given);
  std::vector<int32_t> values;
  for (std::string item; std::getline(list, item, ',');) {
    std::string error;
    const std::optional<int32_t> value = parse_int(item, error);
    if (!value) return "--current: " + error;
    values.push_back(*value);
  }
  if (values.size() != 5) return "--current needs five whole numbers: hue,sat,val,cont,thresh";
  request.current = pa_glb_native_params{values[0], values[1], values[2], values[3], values[4]};
  if (request.v2) note_current_outside(request.current);
  return std::string();
}

// --format, --words' format and --record: the record an encode updates, or zeros.
Problem read_record_options(const Args& args, Request& request) {
  request.encoding = encoding_of(args);
  // --json asks for JSON: a binary --record is read as binary, but nothing is written raw
  // unless --out-format says so, and then JSON can't be had.
  request.out_encoding = args.json ? std::string(kHexDump) : request.encoding;
  if (args.out_format) request.out_encoding = *args.out_format;
  if (args.json && request.out_encoding == kRawBytes) {
    return "--json writes JSON and --out-format bin the record's raw bytes: give one";
  }
  if (!args.record) return std::string();
  std::vector<uint32_t> words;
  Problem problem = read_record(*args.record, request.encoding, kV2Words, "--record", words);
  if (problem.empty()) std::memcpy(&request.record, words.data(), sizeof(request.record));
  return problem;
}

// The record's words alone: one line of hex, or its raw bytes. Writing a record in binary means
// writing the record itself: --out-format bin implies --words.
bool words_wanted(const Args& args, const Request& request) {
  return args.words || request.out_encoding == kRawBytes;
}

void note_words_only(const Args& args, const Request& request, const Result& result) {
  if (args.words && request.out_encoding == kRawBytes) {
    note("--words has no effect with binary output: the record's raw bytes are written");
  }
  if (result.json()) {
    note(std::string("--json has no effect with ") + (args.words ? "--words" : "binary output") +
         ": the record's words are written");
  }
}

// The encode's output: the record's words alone (the result's notes, each a sentence of its own,
// then go to standard error), or the whole result.
int written(const Args& args, const Request& request, Result& result,
            const std::vector<uint32_t>& words, std::string& out) {
  if (words_wanted(args, request)) {
    note_words_only(args, request, result);
    for (const std::string& line : result.notes()) note(line);
    out = request.out_encoding == kRawBytes ? record_bytes(words) : words_line(words);
    return kExitOk;
  }
  result.keep_notes();
  out = result.render(0);
  return kExitOk;
}

// An encode the library refused writes no record: standard output stays empty (the failure is
// said on standard error), or the JSON object says so with the request and no words, so that a
// pipeline never passes on a record that was not written.
int refused(Result& result, int32_t status, const std::string& failure, std::string& out) {
  result.failure(failure + ": no record is written");
  out = result.render(status);
  return kExitFailure;
}

// What one global encode did.
using GlbEncode = GlbRoundTrip;

// One line for each valid field of a v2 record that this encode left alone and that reads back
// other than the setting now in force: the record keeps its word, native takes --current's.
void note_kept(Result& result, const GlbEncode& done) {
  for (const GlbField& f : kGlbFields) {
    if ((done.written & f.bit) != 0 || (done.valid & f.valid_bit) == 0) continue;
    if (done.back.*(f.field) == done.native.*(f.field)) continue;
    result.note(
        format("%s not encoded (bit 0x%x clear): the record keeps %d; native takes %d "
               "from --current",
               f.name, f.bit, done.back.*(f.field), done.native.*(f.field)));
  }
}

// The device's answers an encode needs: v1 the revision (why the encode failed without it), v2
// whether the hardware has PA v2 at all.
Problem device_for_encode(const Args& args, const Request& request, Device& device) {
  Problem problem = open_device(args, device);
  if (problem.empty() && request.v2) note_pa_v2_absent(device);
  return problem;
}

void glb_fields(Result& result, const Request& request, const GlbEncode& done) {
  std::string bits_text = hex_word(request.bits);
  if (!request.v2 && done.bits != request.bits) {
    bits_text += " -> " + hex_word(done.bits) + " (disable)";
  }
  Result::Members after;
  if (!request.v2 && done.status == 0)
    after.emplace_back("change_bits_after", Json::hex(done.bits));
  result.field("change_bits", "change bits", Json::hex(request.bits), bits_text, after);
  result.field("requested", "requested", glb_json(request.native), glb_text(request.native));
  result.field("current", "in force", glb_json(request.current), glb_text(request.current));
}

int encode_glb(const Args& args, Request& request, std::string& out) {
  Problem problem = read_glb_settings(args, request);
  if (problem.empty()) problem = read_record_options(args, request);
  if (problem.empty()) problem = read_current(args, request);
  Device device;
  if (problem.empty()) problem = device_for_encode(args, request, device);
  if (!problem.empty()) return stopped_by(problem, out);
  note_global_bits(args, request);

  const pa_glb_native_params current = request.current;
  pa_glb_native_params source = current;  // what each field is encoded from
  for (const GlbField& f : kGlbFields) {
    if (request.bits & f.bit) source.*(f.field) = request.native.*(f.field);
  }
  LibraryLog log;
  const GlbEncode done =
      glb_round_trip(request.v2, request.record, request.native, request.current, request.bits);
  Result result("encode", args.json);
  result.asked("generation", Json::string(request.generation));
  glb_fields(result, request, done);
  const std::string logged = joined(log.take());
  // The revision v1 stands on (and a given device's, for v2), with its grounds, as report says.
  const Fact rev = !request.v2 || device.any_option ? revision_fact(device) : Fact();
  if (rev.key[0] != '\0') {
    print_fact(result, rev);
  }
  if (done.status != 0) {
    // Only v1 can fail on good records: it needs the hardware revision.
    return refused(
        result, done.status,
        request.v2 ? library_failure(logged) : rev.failure("v1 needs the hardware revision"), out);
  }
  const bool disable = (request.bits & PA_NATIVE_DISABLE) != 0;
  if (!disable) {
    pa_glb_native_params max;
    pa_glb_native_params min;
    (void)display_pp_get_global_native_range(&max, &min);
    // v2 encodes only the fields whose bit is set; a floor is no saturation asked for.
    note_written(kGlbFields, source, done.native, max, min, [&](const GlbField& f) {
      return (request.v2 && (request.bits & f.bit) == 0) ||
             (f.bit == PA_NATIVE_SAT && (request.bits & PA_NATIVE_SAT_FLOOR) != 0);
    });
  }
  result.field("native", "native now", glb_json(done.native), glb_text(done.native));
  record_words(result, request.v2 ? "pa_v2_ker_params" : "pa_ker_params",
               request.v2 ? v2_word_names() : v1_word_names(), done.before, done.after);
  result.field("read_back", "read back", glb_json(done.back, done.valid),
               glb_text(done.back, done.valid));
  if (!disable) {
    for (const std::string& line :
         glb_asymmetries(request.v2, done.native, done.back, done.valid, done.written)) {
      result.note(line);
    }
    if (request.v2) note_kept(result, done);
  }
  return written(args, request, result, done.after, out);
}

// The zone selector: --zone, or --bits outright (the two must agree). The encoder takes the
// first zone bit of a selector; the other bits it holds do nothing, and are said.
std::string read_zone(const Args& args, Request& request) {
  const Zone* zone = zone_of(args);
  std::string error = read_bits(args, request);
  if (!error.empty()) return error;
  if (zone == nullptr && !request.bits_given) {
    return "encode mem needs --zone " + joined(zone_names(), "|") + " (or --bits)";
  }
  if (!request.bits_given) {
    request.bits = zone->selector;
    return std::string();
  }
  const Zone* chosen = zone_for(request.bits);
  if (zone != nullptr && chosen != zone) {
    return "--zone " + std::string(zone->name) + " and --bits " + hex_word(request.bits) +
           " choose different zones";
  }
  const std::string mask = hex_word(request.bits);
  for (const Zone& other : kZones) {
    if (chosen != nullptr && &other != chosen && (request.bits & other.selector) != 0) {
      note(format("--bits %s: the %s bit %s is ignored; the first zone bit, %s, wins", mask.c_str(),
                  other.name, hex_word(other.selector).c_str(), chosen->name));
    }
  }
  uint32_t zone_bits = 0;
  for (const Zone& each : kZones) zone_bits |= each.selector;
  if (chosen != nullptr && (request.bits & ~zone_bits) != 0) {
    note(format("--bits %s: bits 0x%x are no zone bits, and are ignored", mask.c_str(),
                request.bits & ~zone_bits));
  }
  return std::string();
}

Problem read_mem_request(const Args& args, Request& request) {
  std::string error = read_settings(args, kMemFields, request.mem, [](const MemField&) {});
  if (error.empty()) error = read_zone(args, request);
  if (!error.empty()) return error;
  return read_record_options(args, request);
}

int encode_mem(const Args& args, Request& request, std::string& out) {
  const Problem problem = read_mem_request(args, request);
  if (!problem.empty()) return stopped_by(problem, out);
  const Zone* zone = zone_for(request.bits);
  LibraryLog log;
  const MemRoundTrip done = mem_round_trip(request.record, request.mem, request.bits);
  const int32_t status = done.status;
  const pa_mem_native_params& native = done.native;
  const std::vector<uint32_t>& before = done.before;
  const std::vector<uint32_t>& after = done.after;
  Result result("encode", args.json);
  result.asked("generation", Json::string("mem"));
  if (status != 0) {
    result.field("type", "zone selector", Json::hex(request.bits), hex_word(request.bits))
        .field("requested", "requested", mem_json(request.mem), mem_text(request.mem));
    return refused(result, status, library_failure(joined(log.take())), out);
  }
  pa_mem_native_params max;
  pa_mem_native_params min;
  (void)display_pp_get_mem_native_range(&max, &min);
  note_written(kMemFields, request.mem, native, max, min, [](const MemField&) { return false; });
  const pa_mem_native_params& back = done.back;
  result.field("type", "zone selector", Json::hex(request.bits),
               hex_word(request.bits) + " (" + zone->name + ")",
               {{"zone", Json::string(zone->name)}});
  result.field("requested", "requested", mem_json(request.mem), mem_text(request.mem));
  result.field("native", "native now", mem_json(native), mem_text(native));
  record_words(result, "pa_v2_ker_params", v2_word_names(), before, after);
  result.field("read_back", "read back", mem_json(back), mem_text(back));
  // A given block whose hue offset is below one degree takes the default offset, written over
  // the offset and the ignored bits 11-15: say so, as decode does. (Without --record the block
  // is the tool's zeros, whose offset is always the default.)
  const uint32_t old_adjust = before[zone->word_index];
  const uint32_t old_offset = old_adjust & PA_MEM_HUE_OFFSET_MASK;
  if (args.record && PA_MEM_OFFSET_DEGREES(old_offset) == 0) {
    result.note(format(
        "the %s block's hue offset %u steps is below one degree: %s is written%s", zone->name,
        old_offset, default_offset_phrase().c_str(),
        (old_adjust & kHueAdjustIgnoredBits) != 0
            ? format(", and bits 0x%04x of hue_adjust cleared", old_adjust & kHueAdjustIgnoredBits)
                  .c_str()
            : ""));
  }
  for (const std::string& line : mem_asymmetries(done.block, native, back)) result.note(line);
  return written(args, request, result, after, out);
}

}  // namespace

int run_encode(const Args& args, std::string& out) {
  Request request;
  std::string error = generation_of(args, request.generation);
  if (error.empty() && args.positional.size() > 1) {
    error = "unexpected argument " + shown(args.positional[1]);
  }
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }
  if (request.generation == "mem") return encode_mem(args, request, out);
  request.v2 = request.generation == "v2";
  return encode_glb(args, request, out);
}

}  // namespace dpp::tool

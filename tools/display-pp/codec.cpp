// SPDX-License-Identifier: Apache-2.0
#include "codec.h"

#include <cstring>

#include "private/display_pp_testing.h"

#include "written_codes.h"

namespace dpp::tool::codec {

// Decodes kernel words into native settings and explains, in short notes, why a setting changes on
// its way through the encoder and back. The argument helpers return an error message, empty on
// success, and hand their result out by reference. The decoders work on copies, so the caller's
// words stay as they were, but they check no lengths: the full count of words must be there first,
// as decode ensures through read_words. The note functions compare values they are given and call
// no decoder.
const Zone* find_zone(const std::string& name) {
  for (const Zone& zone : kZones) {
    if (name == zone.name) return &zone;
  }
  return nullptr;
}

const Zone* zone_of(const Args& args) {
  // The parser took only a name of the list.
  return args.zone ? find_zone(*args.zone) : nullptr;
}

GlbRoundTrip glb_round_trip(bool v2, pa_v2_ker_params& record, const pa_glb_native_params& native,
                            const pa_glb_native_params& current, uint32_t bits) {
  GlbRoundTrip done;
  done.native = native;
  done.bits = bits;
  if (v2) {
    done.before = words_of(record);
    done.status = display_pp_pa_v2_glb_native_to_ker_params(&record, &done.native, &current, bits);
    done.after = words_of(record);
    done.back = decode_v2_global(done.after, done.valid);
    for (const GlbField& f : kGlbFields) {
      const uint32_t floor = f.bit == PA_NATIVE_SAT ? PA_NATIVE_SAT_FLOOR : 0;
      if ((bits & (f.bit | floor)) != 0) done.written |= f.bit;
    }
    return done;
  }
  pa_ker_params v1{};
  done.before = words_of(v1);
  done.status = display_pp_pa_glb_native_to_ker_params(&v1, &done.native, &current, &done.bits);
  done.after = words_of(v1);
  done.back = decode_v1(done.after);
  done.valid = kAllValid;
  done.written = kAllGlobalBits;
  return done;
}

MemRoundTrip mem_round_trip(pa_v2_ker_params& record, const pa_mem_native_params& native,
                            uint32_t selector) {
  MemRoundTrip done;
  done.native = native;
  done.before = words_of(record);
  done.status = display_pp_pa_mem_native_to_ker_params(&record, &done.native, selector);
  done.after = words_of(record);
  const Zone* zone = zone_for(selector);
  if (done.status != 0 || zone == nullptr) return done;
  bool rewritten = false;
  done.back = decode_block(done.after, zone->word_index, rewritten);
  done.block = record.*(zone->block);
  return done;
}

std::string encoding_of(const Args& args) { return args.format.value_or(kHexDump); }

pa_glb_native_params decode_v2_global(const std::vector<uint32_t>& words, uint32_t& valid) {
  pa_v2_ker_params record;
  // Copies a whole record whatever the vector's size; fewer than kV2Words words would be read past
  // their end.
  std::memcpy(&record, words.data(), sizeof(record));
  pa_glb_native_params native{0, 0, 0, 0, 0};
  (void)display_pp_pa_v2_glb_ker_to_native_params(&record, &native);  // can't fail: no nulls
  // Same mask that decode_glb starts from for v1, so a v1 record counts as fully valid.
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

// `index` is the word where the block starts: 0 for a lone block, the zone's word_index within a
// v2 record.
pa_mem_native_params decode_block(const std::vector<uint32_t>& words, uint32_t index,
                                  bool& rewritten) {
  // The library may replace a hue offset below one degree in the words it is handed; the copy
  // takes that change and shows that it happened.
  std::vector<uint32_t> copy = words;
  pa_mem_native_params native{0, 0, 0};
  (void)display_pp_pa_mem_ker_to_native_params(copy.data(), index, &native);  // no nulls
  rewritten = copy != words;
  return native;
}

Json zones_out(std::string& text, const std::vector<uint32_t>& words, const Zone* only,
               const char* indent) {
  Json zones = Json::object();
  for (const Zone& zone : kZones) {
    if (only != nullptr && only != &zone) continue;
    bool rewritten = false;
    const pa_mem_native_params native = decode_block(words, zone.word_index, rewritten);
    const std::string offset_note =
        rewritten ? format("  (hue offset below one degree: default %u)", PA_MEM_DEFAULT_HUE_OFFSET)
                  : std::string();
    Json unwritten = Json::array();
    std::string line = mem_text(native) + offset_note;
    for (const std::string& note : block_unwritten(words, zone.word_index, native, unwritten)) {
      line += "  (" + note + ")";
    }
    text += indent + labelled(zone.name, line);
    Json entry = mem_json(native);
    entry.set("default_hue_offset", Json::boolean(rewritten));
    if (!unwritten.is_empty()) entry.set("unwritten", std::move(unwritten));
    zones.set(zone.name, std::move(entry));
  }
  return zones;
}

std::string generation_of(const Args& args, std::string& generation, const char* operands) {
  const std::string list = spoken_list(operands, "or");
  if (args.positional.empty()) return "which generation: " + list;
  generation = args.positional[0];
  // `generation` is already set when this fails, so only the returned message tells a caller that
  // it is usable.
  if (!word_in(operands, generation)) {
    return "unknown generation " + shown(generation) + ": " + list;
  }
  return std::string();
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
    // A field that was not encoded or is not valid says nothing about this round trip, so its
    // difference is not reported.
    if ((encoded & f.bit) == 0 || (valid & f.valid_bit) == 0 || written == read) continue;
    std::string why = "divisions truncate toward zero";
    // Tested before the negative case, so that a floor request gets the floor reason even if its
    // value is below zero.
    if (f.bit == PA_NATIVE_SAT && floor) {
      // What the floor code reads back as is the decoder's answer, shown beside it.
      why = v2 ? format("the v2 floor code 0x%02x reads back as %d", PA_V2_SAT_FLOOR, read)
               : format("the v1 floor code 0x%02x reads back as %d", PA_V1_SAT_FLOOR, read);
    } else if (f.bit == PA_NATIVE_SAT && v2 && written < 0) {
      why = format("v2 negative saturation is written on %d steps and read on %d",
                   PA_V2_NEG_SAT_STEPS, PA_KER_SIGNED_STEPS);
    } else if (f.bit == PA_NATIVE_SAT_THRESH && !v2) {
      why = format("the v1 threshold is written on %d steps and read on %d", PA_KER_SIGNED_STEPS,
                   PA_KER_THRESH_STEPS);
    }
    lines.push_back(format("%s %d reads back as %d: %s", f.name, written, read, why.c_str()));
  }
  return lines;
}

std::string default_offset_phrase() {
  return format("the default offset %u steps (%u degrees)", PA_MEM_DEFAULT_HUE_OFFSET,
                PA_MEM_OFFSET_DEGREES(PA_MEM_DEFAULT_HUE_OFFSET));
}

bool gain_saturated(int32_t code) { return code == INT16_MAX || code == INT16_MIN; }

std::vector<std::string> mem_asymmetries(const pa_mem_ker_params& block,
                                         const pa_mem_native_params& native,
                                         const pa_mem_native_params& back) {
  std::vector<std::string> lines;
  for (const MemField& f : kMemFields) {
    if (native.*(f.field) == back.*(f.field)) continue;
    const int32_t code = gain_code(f, block);
    const std::string why =
        gain_saturated(code)
            ? format("its gain saturates at 0x%04x, this small an offset holds no more",
                     static_cast<uint32_t>(code) & 0xFFFFu)
            : std::string("decoding truncates toward zero");
    lines.push_back(format("%s %d reads back as %d: %s", f.name, native.*(f.field), back.*(f.field),
                           why.c_str()));
  }
  return lines;
}

std::vector<ConversionNote> written_notes(int32_t asked, int32_t written) {
  constexpr int32_t kLowest = PA_GLB_HUE_MIN;
  if (written == asked) {
    return asked < kLowest ? std::vector<ConversionNote>{ConversionNote::kAsShifted}
                           : std::vector<ConversionNote>{};
  }
  std::vector<ConversionNote> notes;
  if (written < kLowest || (written == kLowest && asked > 0)) {
    notes.push_back(ConversionNote::kShifted);
    written += PA_HUE_FULL_TURN;
  }
  if (written != asked) notes.push_back(ConversionNote::kClamped);
  return notes;
}

std::vector<std::string> written_sentences(const char* name, int32_t asked, int32_t written,
                                           int32_t lo, int32_t hi) {
  const auto revision = static_cast<uint32_t>(PA_V1_HUE_SHIFT_REVISION);
  std::vector<std::string> lines;
  const std::vector<ConversionNote> notes = written_notes(asked, written);
  const bool shifted = !notes.empty() && notes[0] == ConversionNote::kShifted;
  // What is shifted is the hue after any clamp: 200 is clamped to 180, written as -180.
  const int32_t kept = shifted ? written + PA_HUE_FULL_TURN : written;
  for (const ConversionNote note : notes) {
    if (note == ConversionNote::kClamped) {
      lines.insert(lines.begin(),
                   format("%s %d is outside %d..%d: clamped to %d", name, asked, lo, hi, kept));
    } else if (note == ConversionNote::kShifted) {
      lines.push_back(
          format("hue %d is written one turn lower, as %d: revision 0x%08x takes "
                 "positive hues shifted by -%d",
                 kept, written, revision, PA_HUE_FULL_TURN));
    } else {
      lines.push_back(
          format("hue %d is below %d: revision 0x%08x takes it as given, the shifted "
                 "form of %d",
                 asked, lo, revision, asked + PA_HUE_FULL_TURN));
    }
  }
  return lines;
}

std::optional<int32_t> shifted_hue_of(uint32_t hue_word) {
  const uint32_t steps = hue_word & field_mask(kGlbFields[0]);
  // The words the revision's own encoder writes for the hues it shifts.
  for (int32_t hue = 1; hue < PA_GLB_HUE_MAX; ++hue) {
    pa_ker_params ker{0, 0, 0, 0};
    pa_glb_native_params native{hue, 0, 0, 0, 0};
    (void)display_pp_testing_pa_v1_encode_on_revision(&ker, &native, 0, PA_V1_HUE_SHIFT_REVISION);
    if ((static_cast<uint32_t>(ker.hue_word) & field_mask(kGlbFields[0])) == steps) return hue;
  }
  return std::nullopt;
}

std::string shifted_hue_note(uint32_t hue_word) {
  const std::optional<int32_t> hue = shifted_hue_of(hue_word);
  if (!hue) return std::string();
  return format("shifted: %d on revision 0x%08x", *hue,
                static_cast<uint32_t>(PA_V1_HUE_SHIFT_REVISION));
}

std::string floor_code_note(bool v2, uint32_t sat_word) {
  const uint32_t floor = v2 ? PA_V2_SAT_FLOOR : PA_V1_SAT_FLOOR;
  // Masked to the saturation field, so other bits set in the word cannot hide the floor code.
  return (sat_word & field_mask(kSatField)) == floor ? format("floor code 0x%02x", floor)
                                                     : std::string();
}

}  // namespace dpp::tool::codec

// SPDX-License-Identifier: Apache-2.0
// Showing the library's records as text and JSON: their settings by name, their words.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_RECORDS_VIEW_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_RECORDS_VIEW_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display_pp.h"
#include "options.h"
#include "output.h"

namespace dpp::tool {

// ---- global settings ---------------------------------------------------------------------------

// The five global settings, in the order every view lists them: the option that sets each, its
// name, its change bit, and the v2 valid bit under which the decoder reads it.
struct GlbField {
  const char* option;
  std::optional<int32_t> Args::*setting;  // where the option's value is
  const char* name;
  int32_t pa_glb_native_params::*field;
  uint32_t bit;
  uint32_t valid_bit;
  // Where the register holds it: which of the four global words (hue_word, sat_word, val_word,
  // cont_word; v2's come after its flags word), its bits there, and whether they are a
  // two's-complement number (which v1 sign-extends over the word).
  size_t word;
  unsigned shift;
  unsigned width;
  bool is_signed;
};

inline constexpr GlbField kGlbFields[] = {
    {"hue", &Args::hue, "hue", &pa_glb_native_params::hue, PA_NATIVE_HUE, PA_V2_HUE_VALID, 0, 0, 12,
     true},
    {"sat", &Args::sat, "saturation", &pa_glb_native_params::saturation, PA_NATIVE_SAT,
     PA_V2_SAT_VALID, 1, 0, 8, true},
    {"val", &Args::val, "value", &pa_glb_native_params::value, PA_NATIVE_VAL, PA_V2_VAL_VALID, 2, 0,
     8, true},
    {"cont", &Args::cont, "contrast", &pa_glb_native_params::contrast, PA_NATIVE_CONT,
     PA_V2_CONT_VALID, 3, 0, 8, true},
    {"thresh", &Args::thresh, "sat_thresh", &pa_glb_native_params::sat_thresh, PA_NATIVE_SAT_THRESH,
     PA_V2_SAT_VALID, 1, 8, 8, false},
};
inline constexpr const GlbField& kSatField = kGlbFields[1];

// The three memory-colour settings, in the order every view lists them: the option that sets
// each, its name, and its gain's place in a zone block (hue_adjust or sat_val_adjust, and which
// half of it).
struct MemField {
  const char* option;
  std::optional<int32_t> Args::*setting;  // where the option's value is
  const char* name;
  int32_t pa_mem_native_params::*field;
  bool high_half;
  bool in_hue_adjust;
};

inline constexpr MemField kMemFields[] = {
    {"hue", &Args::hue, "hue", &pa_mem_native_params::hue, true, true},
    {"sat", &Args::sat, "saturation", &pa_mem_native_params::saturation, false, false},
    {"val", &Args::val, "value", &pa_mem_native_params::value, true, false},
};

// The field of `fields` that the option `option` sets ("sat"), or nullptr.
template <typename Field, size_t N>
const Field* field_for(const Field (&fields)[N], const std::string& option) {
  for (const Field& field : fields) {
    if (option == field.option) return &field;
  }
  return nullptr;
}

// The options that set `fields`, in order, `separator` between them ("hue sat val").
template <typename Field, size_t N>
std::string field_options(const Field (&fields)[N], char separator = ' ') {
  std::string options;
  for (const Field& field : fields) {
    if (!options.empty()) options += separator;
    options += field.option;
  }
  return options;
}

// Hues are in degrees; the other settings are on the native scale, which has no unit.
inline const char* units_of(const std::string& setting) {
  return setting == "hue" ? "degrees" : "";
}

// A field's bits as the signed number they encode, `bits` wide (two's complement).
constexpr int32_t as_signed(uint32_t code, unsigned bits) {
  const auto sign = int64_t{1} << (bits - 1);
  return static_cast<int32_t>((static_cast<int64_t>(code) ^ sign) - sign);
}

// The zone block's word that holds a setting's gain, and the gain as it holds it: signed 16-bit
// fixed point.
constexpr uint32_t gain_word(const MemField& field, const pa_mem_ker_params& block) {
  return field.in_hue_adjust ? block.hue_adjust : block.sat_val_adjust;
}
constexpr int32_t gain_code(const MemField& field, const pa_mem_ker_params& block) {
  const uint32_t word = gain_word(field, block);
  return as_signed(field.high_half ? word >> 16 : word & 0xFFFFu, 16);
}

// The five words of a memory-colour zone block, in order (pa_mem_ker_params).
inline constexpr const char* kBlockWordNames[] = {"hue_adjust", "sat_val_adjust", "hue_zone",
                                                  "sat_zone", "val_zone"};
// The bits of hue_adjust between the hue offset and the gain: written as 0, read by nobody.
inline constexpr uint32_t kHueAdjustIgnoredBits = UINT32_C(0xFFFF) & ~PA_MEM_HUE_OFFSET_MASK;

// The field's word in a v1 or v2 record, and the field's bits in that word.
constexpr size_t record_word(const GlbField& f, bool v2) { return f.word + (v2 ? 1 : 0); }
constexpr uint32_t field_mask(const GlbField& f) {
  return ((UINT32_C(1) << f.width) - 1) << f.shift;
}

// The change bits of the five global settings.
inline constexpr uint32_t kAllGlobalBits =
    PA_NATIVE_HUE | PA_NATIVE_SAT | PA_NATIVE_VAL | PA_NATIVE_CONT | PA_NATIVE_SAT_THRESH;

inline constexpr uint32_t kAllValid =
    PA_V2_HUE_VALID | PA_V2_SAT_VALID | PA_V2_VAL_VALID | PA_V2_CONT_VALID;

// A record's settings by name, in the order every view lists them, each with its value, or none
// where a v2 record's valid bit is clear.
using NamedValues = std::vector<std::pair<const char*, std::optional<int32_t>>>;
NamedValues glb_values(const pa_glb_native_params& n, uint32_t valid = kAllValid);
NamedValues mem_values(const pa_mem_native_params& n);
// "hue 1, saturation (not valid), ...", or only the fields with a value.
std::string values_text(const NamedValues& values, bool valid_only = false);
// The fields with a value.
Json values_json(const NamedValues& values);

inline std::string glb_text(const pa_glb_native_params& n, uint32_t valid = kAllValid) {
  return values_text(glb_values(n, valid));
}
inline Json glb_json(const pa_glb_native_params& n, uint32_t valid = kAllValid) {
  return values_json(glb_values(n, valid));
}
inline std::string mem_text(const pa_mem_native_params& n) { return values_text(mem_values(n)); }
inline Json mem_json(const pa_mem_native_params& n) { return values_json(mem_values(n)); }

// One line per word, "index name 0x........", with "(was 0x........)" where it changed; the
// first line is numbered `first`.
std::string words_text(const std::vector<std::string>& names, const std::vector<uint32_t>& before,
                       const std::vector<uint32_t>& after, size_t first = 0);
// A record's words under its heading in the text ("pa_v2_ker_params", then a line per word) and
// as words, word_values and changed in the JSON.
// `text` false: the JSON members only.
void record_words(Result& result, const char* heading, const std::vector<std::string>& names,
                  const std::vector<uint32_t>& before, const std::vector<uint32_t>& after,
                  bool text = true);
// The words as one line of hex, as another command reads them back.
std::string words_line(const std::vector<uint32_t>& words);

// Word names of each record, in order.
std::vector<std::string> v1_word_names();
std::vector<std::string> v2_word_names();

template <typename Record>
std::vector<uint32_t> words_of(const Record& record) {
  const uint32_t* words = reinterpret_cast<const uint32_t*>(&record);
  return std::vector<uint32_t>(words, words + sizeof(Record) / sizeof(uint32_t));
}

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_RECORDS_VIEW_H_

// SPDX-License-Identifier: Apache-2.0
#include "written_codes.h"

#include <cstring>
#include <set>
#include <vector>

#include "output.h"
#include "private/display_pp_testing.h"

namespace dpp::tool {
namespace {

// Any revision but the hue-shift one encodes v1 alike.
constexpr int32_t kUnshiftedRevision = PA_V1_HUE_SHIFT_REVISION + 1;

bool sign_extended(bool v2, const GlbField& field) {
  unsigned fields = 0;
  for (const GlbField& f : kGlbFields) fields += f.word == field.word ? 1 : 0;
  return !v2 && field.is_signed && fields == 1;
}

size_t field_index(const GlbField& field) { return static_cast<size_t>(&field - kGlbFields); }

// The codes one field's encoder writes, over its range (and the floor for saturation).
std::set<uint32_t> learn_glb_codes(bool v2, const GlbField& field) {
  pa_glb_native_params max;
  pa_glb_native_params min;
  (void)display_pp_get_global_native_range(&max, &min);
  std::set<uint32_t> codes;
  // The floor is one more code, of saturation alone.
  std::vector<uint32_t> floors{0};
  if (field.bit == PA_NATIVE_SAT) floors.push_back(PA_NATIVE_SAT_FLOOR);
  for (const uint32_t floor : floors) {
    for (int32_t setting = min.*(field.field); setting <= max.*(field.field); ++setting) {
      pa_glb_native_params native{0, 0, 0, 0, 0};
      native.*(field.field) = setting;
      uint32_t words[sizeof(pa_v2_ker_params) / sizeof(uint32_t)] = {};
      if (v2) {
        pa_v2_ker_params record{};
        const pa_glb_native_params current{0, 0, 0, 0, 0};
        (void)display_pp_pa_v2_glb_native_to_ker_params(&record, &native, &current,
                                                        field.bit | floor);
        std::memcpy(words, &record, sizeof(record));
        codes.insert(glb_code(true, field, words[record_word(field, true)]));
        continue;
      }
      for (const int32_t revision : {PA_V1_HUE_SHIFT_REVISION, kUnshiftedRevision}) {
        pa_ker_params record{};
        pa_glb_native_params asked = native;
        (void)display_pp_testing_pa_v1_encode_on_revision(&record, &asked, floor, revision);
        std::memcpy(words, &record, sizeof(record));
        codes.insert(glb_code(false, field, words[record_word(field, false)]));
      }
    }
  }
  return codes;
}

}  // namespace

uint32_t glb_code(bool v2, const GlbField& field, uint32_t word) {
  return sign_extended(v2, field) ? word : (word & field_mask(field)) >> field.shift;
}

bool glb_code_written(bool v2, const GlbField& field, uint32_t code) {
  // Learnt once per field and generation: a few hundred encodes each.
  static std::set<uint32_t> learnt[2][std::size(kGlbFields)];
  static bool known[2][std::size(kGlbFields)] = {};
  const size_t index = field_index(field);
  if (!known[v2][index]) {
    learnt[v2][index] = learn_glb_codes(v2, field);
    known[v2][index] = true;
  }
  return learnt[v2][index].count(code) != 0;
}

std::string glb_code_place(bool v2, const GlbField& field) {
  std::string word = v1_word_names()[field.word];
  if (sign_extended(v2, field)) return word;
  return format("%s bits %u-%u", word.c_str(), field.shift, field.shift + field.width - 1);
}

bool mem_gain_written(const MemField& field, const pa_mem_ker_params& block) {
  const uint32_t offset = block.hue_adjust & PA_MEM_HUE_OFFSET_MASK;
  pa_mem_native_params max;
  pa_mem_native_params min;
  (void)display_pp_get_mem_native_range(&max, &min);
  const int32_t held = gain_code(field, block);
  for (int32_t setting = min.*(field.field); setting <= max.*(field.field); ++setting) {
    pa_v2_ker_params record{};
    record.skin.hue_adjust = offset;
    pa_mem_native_params native{0, 0, 0};
    native.*(field.field) = setting;
    (void)display_pp_pa_mem_native_to_ker_params(&record, &native, PA_NATIVE_MEM_SKIN);
    if ((record.skin.hue_adjust & PA_MEM_HUE_OFFSET_MASK) != offset) return true;
    if (gain_code(field, record.skin) == held) return true;
  }
  return false;
}

std::string glb_unwritten_note(bool v2, const GlbField& field, int32_t value,
                               const std::vector<uint32_t>& words, int32_t min, int32_t max) {
  // A code an encoder writes is no note of this kind, even outside the range: the hue-shift
  // revision writes positive hues one turn lower.
  const uint32_t code = glb_code(v2, field, words[record_word(field, v2)]);
  if (glb_code_written(v2, field, code)) return std::string();
  const char* word = note_word(ConversionNote::kUnwritten);
  if (value < min || value > max) {
    return format("%s: outside %d..%d, which no encoder writes", word, min, max);
  }
  const std::string written = sign_extended(v2, field) ? hex_word(code) : format("0x%02x", code);
  return format("%s: no encoder writes %s as %s", word, glb_code_place(v2, field).c_str(),
                written.c_str());
}

std::string mem_unwritten_note(const MemField& field, int32_t value,
                               const pa_mem_ker_params& block) {
  pa_mem_native_params max;
  pa_mem_native_params min;
  (void)display_pp_get_mem_native_range(&max, &min);
  const char* word = note_word(ConversionNote::kUnwritten);
  if (value < min.*(field.field) || value > max.*(field.field)) {
    return format("%s: %s %d is outside %d..%d, which no encoder writes", word, field.name, value,
                  min.*(field.field), max.*(field.field));
  }
  if (mem_gain_written(field, block)) return std::string();
  return format("%s: no encoder writes the %s gain %d at this hue offset", word, field.name,
                gain_code(field, block));
}

std::vector<std::string> block_unwritten(const std::vector<uint32_t>& words, uint32_t index,
                                         const pa_mem_native_params& native, Json& names) {
  pa_mem_ker_params block;
  std::memcpy(&block, words.data() + index, sizeof(block));
  std::vector<std::string> notes;
  for (const MemField& field : kMemFields) {
    std::string note = mem_unwritten_note(field, native.*(field.field), block);
    if (note.empty()) continue;
    notes.push_back(std::move(note));
    names.push(Json::string(field.name));
  }
  return notes;
}

}  // namespace dpp::tool

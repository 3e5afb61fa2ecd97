// SPDX-License-Identifier: Apache-2.0
#include "support/invariants.h"

#include <cstring>

#include "private/mem_zones.h"
#include "support/records.h"

namespace dpp::testing {
namespace {

// Judges one recorded conversion at a time and gives a short text for the first rule it finds
// broken, or nullptr. Disabling, or a selector without a zone, is settled apart with an early
// return. Otherwise ranges and bits that must stay put are compared with the words held before the
// call. Only then is the encoded result run through the library's own decoder and compared with
// the native values the encoder wrote back, so an encoder and decoder that disagree are caught
// too. The checkers share no state and leave their record unchanged.
bool in(int32_t value, int32_t lo, int32_t hi) { return value >= lo && value <= hi; }

// The header's scales, as a reader of the header would apply them.
constexpr int32_t hue_steps(int32_t degrees) {
  // Multiplying before dividing keeps the fraction until the last step. The division then
  // truncates toward zero, so a negative bound rounds up, as a positive one rounds down.
  return degrees * PA_KER_HUE_STEPS / PA_KER_HUE_DEGREES;
}
constexpr int32_t signed_steps(int32_t native) {
  return native * PA_KER_SIGNED_STEPS / PA_NATIVE_FULL_SCALE;
}
// The lowest hue a v1 encoder writes back on the shift revision: 1 one turn lower.
constexpr int32_t kLowestShiftedHue = 1 - PA_HUE_FULL_TURN;
int32_t sign(int32_t x) { return (x > 0) - (x < 0); }

// The low 16 bits of a word as a signed number.
int32_t signed_half(uint32_t half) {
  // Subtracting 0x10000 when bit 15 is set undoes two's complement without a narrowing cast:
  // 0xFFFF gives 65535 - 65536 = -1, and 0x8000 gives -32768.
  return static_cast<int32_t>(half & 0xFFFFu) - ((half & 0x8000u) != 0 ? 0x10000 : 0);
}

const uint32_t* words(const pa_v2_ker_params& ker) {
  return reinterpret_cast<const uint32_t*>(&ker);
}

}  // namespace

int32_t exact_gain(int32_t amount, int32_t degrees) {
  // Adding degrees to the doubled numerator adds one half before the truncating division. For 3
  // over 512 degrees the quotient is 1.5, and (1536 + 512) / 1024 gives 2. Working on the
  // magnitude makes -3 give -2 likewise. degrees must be above 0.
  const int32_t magnitude = (2 * 256 * (amount < 0 ? -amount : amount) + degrees) / (2 * degrees);
  return amount < 0 ? -magnitude : magnitude;
}

const char* v1_encoding_fault(const V1Encoding& e) {
  const pa_glb_native_params& n = e.native_after;
  const pa_ker_params& k = e.ker_after;
  // The request is read from bits_before, because disabling replaces the caller's mask with
  // PA_KER_OP_DISABLE. The kernel words must then stay as they were, while the native record is
  // cleared.
  if ((e.bits_before & PA_NATIVE_DISABLE) != 0) {
    if (e.bits_after != PA_KER_OP_DISABLE) return "disable: change bits not PA_KER_OP_DISABLE";
    if (std::memcmp(&k, &e.ker_before, sizeof(k)) != 0) return "disable touched the words";
    const pa_glb_native_params zero{};
    if (std::memcmp(&n, &zero, sizeof(n)) != 0) return "disable: native not all zero";
    return nullptr;
  }
  if (e.bits_after != e.bits_before) return "change bits rewritten";

  // On the shift revision every positive hue is written back one turn lower.
  if (!in(n.hue, e.shift_revision ? kLowestShiftedHue : PA_GLB_HUE_MIN,
          e.shift_revision ? 0 : PA_GLB_HUE_MAX)) {
    return "hue range";
  }
  // A floor request bypasses the saturation range: the native field must hold the marker value and
  // the low byte of sat_word the v1 floor byte.
  if ((e.bits_before & PA_NATIVE_SAT_FLOOR) != 0) {
    if (n.saturation != PA_SAT_FLOOR_NATIVE || (k.sat_word & 0xFFu) != PA_V1_SAT_FLOOR) {
      return "v1 floor";
    }
  } else if (!in(n.saturation, PA_GLB_SAT_MIN, PA_GLB_SAT_MAX)) {
    return "saturation range";
  }
  if (!in(n.value, PA_GLB_VAL_MIN, PA_GLB_VAL_MAX) ||
      !in(n.contrast, PA_GLB_CONT_MIN, PA_GLB_CONT_MAX)) {
    return "value or contrast range";
  }
  if (!in(n.sat_thresh, PA_GLB_SAT_THRESH_MIN, PA_GLB_SAT_THRESH_MAX)) return "threshold range";

  // Only the lower bound follows the revision; the upper one is the same for both.
  if (!in(k.hue_word, hue_steps(e.shift_revision ? kLowestShiftedHue : PA_GLB_HUE_MIN),
          hue_steps(PA_GLB_HUE_MAX))) {
    return "hue word";
  }
  // sat_word carries saturation in bits 0-7 and the threshold in bits 8-15. The upper half must be
  // clear, and the threshold byte may not exceed its scaled maximum.
  const auto thresh_max = static_cast<uint32_t>(signed_steps(PA_GLB_SAT_THRESH_MAX));
  if ((k.sat_word >> 16) != 0 || ((k.sat_word >> 8) & 0xFFu) > thresh_max) return "sat word";
  if (!in(k.val_word, signed_steps(PA_GLB_VAL_MIN), signed_steps(PA_GLB_VAL_MAX)) ||
      !in(k.cont_word, signed_steps(PA_GLB_CONT_MIN), signed_steps(PA_GLB_CONT_MAX))) {
    return "value words";
  }

  pa_glb_native_params back{};
  if (display_pp_pa_glb_ker_to_native_params(&k, &back) != 0) return "decode result";
  if (!within_one_step_toward_zero(n.hue, back.hue)) return "hue read back";
  // The v1 floor byte has to read back as exactly -50, with no one-step tolerance.
  if ((e.bits_before & PA_NATIVE_SAT_FLOOR) != 0
          ? back.saturation != -50
          : !within_one_step_toward_zero(n.saturation, back.saturation)) {
    return "saturation read back";
  }
  if (!within_one_step_toward_zero(n.value, back.value)) return "value read back";
  if (!within_one_step_toward_zero(n.contrast, back.contrast)) return "contrast read back";
  // The threshold is written on 127 and read on 255: it reads back at about half.
  if (!in(back.sat_thresh, n.sat_thresh / 2 - 1, n.sat_thresh / 2)) return "threshold read back";
  return nullptr;
}

const char* v2_encoding_fault(const V2Encoding& e) {
  const pa_v2_ker_params& before = e.ker_before;
  const pa_v2_ker_params& ker = e.ker_after;
  const pa_glb_native_params& n = e.native_after;
  const pa_glb_native_params& current = e.current;
  // Sixty bytes from skin on are words 5 to 19, beyond the global block. This runs before the
  // disable branch because disabling must leave them alone as well.
  if (std::memcmp(&ker.skin, &before.skin, 60) != 0) return "bytes 20-79 touched";
  if ((e.bits & PA_NATIVE_DISABLE) != 0) {
    if (ker.flags != (before.flags & ~PA_V2_GLB_FLAGS)) return "disable flags";
    if ((ker.hue_word | ker.sat_word | ker.val_word | ker.cont_word) != 0) return "disable words";
    const pa_glb_native_params zero{};
    if (std::memcmp(&n, &zero, sizeof(n)) != 0) return "disable: native not all zero";
    return nullptr;
  }
  // Together these two tests let flags only be added, and only from PA_V2_GLB_FLAGS: going from
  // 0x1 to 0x5 is accepted when 0x4 is in that set.
  if ((before.flags & ~ker.flags) != 0) return "a flag was cleared";
  if ((ker.flags & ~before.flags & ~PA_V2_GLB_FLAGS) != 0) return "a foreign flag was set";

  const bool hue = (e.bits & PA_NATIVE_HUE) != 0;
  const bool floor = (e.bits & PA_NATIVE_SAT_FLOOR) != 0;
  // The floor is written into the saturation byte, so asking for it counts as asking for
  // saturation.
  const bool sat = floor || (e.bits & PA_NATIVE_SAT) != 0;
  const bool thresh = (e.bits & PA_NATIVE_SAT_THRESH) != 0;
  const bool val = (e.bits & PA_NATIVE_VAL) != 0;
  const bool cont = (e.bits & PA_NATIVE_CONT) != 0;
  // A requested field must fit its width, 12 bits for hue and 8 for value and contrast. A field
  // not requested must keep its whole old word.
  if (hue ? (ker.hue_word >> 12) != 0 : ker.hue_word != before.hue_word) return "hue word";
  if (val ? (ker.val_word >> 8) != 0 : ker.val_word != before.val_word) return "value word";
  if (cont ? (ker.cont_word >> 8) != 0 : ker.cont_word != before.cont_word) return "contrast";
  // Two settings share this word, so writing one must preserve the other's byte. Once either is
  // written the upper half has to be 0, whatever it held before.
  if (sat || thresh) {
    if ((ker.sat_word >> 16) != 0) return "sat word high bits";
    if (!sat && (ker.sat_word & 0xFFu) != (before.sat_word & 0xFFu)) return "sat byte changed";
    if (!thresh && (ker.sat_word & 0xFF00u) != (before.sat_word & 0xFF00u)) {
      return "threshold byte changed";
    }
  } else if (ker.sat_word != before.sat_word) {
    return "sat word changed";
  }
  const uint32_t hue_pair = PA_V2_HUE_APPLY | PA_V2_HUE_VALID;
  if (hue && (ker.flags & hue_pair) != hue_pair) return "hue flags";

  // Native fields that were not requested must come back as the current settings, not as the
  // caller passed them in.
  if (hue ? !in(n.hue, PA_GLB_HUE_MIN, PA_GLB_HUE_MAX) : n.hue != current.hue) return "native hue";
  if (val ? !in(n.value, PA_GLB_VAL_MIN, PA_GLB_VAL_MAX) : n.value != current.value) {
    return "native value";
  }
  if (cont ? !in(n.contrast, PA_GLB_CONT_MIN, PA_GLB_CONT_MAX) : n.contrast != current.contrast) {
    return "native contrast";
  }
  if (thresh ? !in(n.sat_thresh, PA_GLB_SAT_THRESH_MIN, PA_GLB_SAT_THRESH_MAX)
             : n.sat_thresh != current.sat_thresh) {
    return "native threshold";
  }
  if (floor) {
    if (n.saturation != PA_SAT_FLOOR_NATIVE || (ker.sat_word & 0xFFu) != PA_V2_SAT_FLOOR) {
      return "v2 floor";
    }
  } else if (sat ? !in(n.saturation, PA_GLB_SAT_MIN, PA_GLB_SAT_MAX)
                 : n.saturation != current.saturation) {
    return "native saturation";
  }

  // The record starts at zero and the v2 decoder fills in only fields flagged valid, so a setting
  // encoded without its flag reads back as 0 and fails unless it lies within one step of zero.
  pa_glb_native_params back{};
  if (display_pp_pa_v2_glb_ker_to_native_params(&ker, &back) != 0) return "decode result";
  if (hue && !within_one_step_toward_zero(n.hue, back.hue)) return "hue read back";
  if (val && !within_one_step_toward_zero(n.value, back.value)) return "value read back";
  if (cont && !within_one_step_toward_zero(n.contrast, back.contrast)) return "contrast read back";
  if (thresh && !within_one_step_toward_zero(n.sat_thresh, back.sat_thresh)) {
    return "threshold read back";
  }
  if (floor) {
    if (back.saturation != -25) return "floor read back";  // 0xDF lies above the floor's bytes
  } else if (sat && n.saturation >= 0) {
    if (!within_one_step_toward_zero(n.saturation, back.saturation)) return "saturation read back";
  } else if (sat) {
    // Written on 65 steps, read on 127: about half, never of the other sign.
    if (back.saturation > 0 || back.saturation < n.saturation / 2 - 1) {
      return "negative saturation read back";
    }
  }
  return nullptr;
}

const char* mem_encoding_fault(const MemEncoding& e) {
  const mem_zones::Zone* zone = mem_zones::zone_for(e.type);
  // Block 0 stands for "no zone", which works only while no zone starts at word 0.
  const uint32_t block = zone != nullptr ? zone->word_index : 0;
  const uint32_t* old_words = words(e.ker_before);
  const uint32_t* new_words = words(e.ker_after);
  const pa_mem_native_params& n = e.native_after;
  if (block == 0) {
    if (e.result != -1) return "selector without a zone accepted";
    if (std::memcmp(&e.ker_after, &e.ker_before, sizeof(e.ker_after)) != 0 ||
        std::memcmp(&n, &e.native_before, sizeof(n)) != 0) {
      return "rejected call wrote";
    }
    return nullptr;
  }
  if (e.result != 0) return "encode result";
  // The record is 20 words and a zone owns five in a row; the global words 0-4 count as foreign
  // here.
  for (uint32_t i = 0; i < 20; ++i) {
    const bool in_block = i >= block && i < block + 5;
    if (!in_block && new_words[i] != old_words[i]) return "foreign word changed";
  }
  if (!in(n.hue, PA_MEM_HUE_MIN, PA_MEM_HUE_MAX) ||
      !in(n.saturation, PA_MEM_SAT_MIN, PA_MEM_SAT_MAX) ||
      !in(n.value, PA_MEM_VAL_MIN, PA_MEM_VAL_MAX)) {
    return "native range";
  }

  const uint32_t hue_adjust = new_words[block];
  const uint32_t sat_val = new_words[block + 1];
  const uint32_t old_offset = old_words[block] & PA_MEM_HUE_OFFSET_MASK;
  const auto old_degrees = static_cast<int32_t>(PA_MEM_OFFSET_DEGREES(old_offset));
  const auto default_degrees =
      static_cast<int32_t>(PA_MEM_OFFSET_DEGREES(PA_MEM_DEFAULT_HUE_OFFSET));
  // The choice rests on the decoded degrees, not the raw offset bits. It also gives exact_gain a
  // divisor when the old word held no offset.
  const int32_t degrees = old_degrees == 0 ? default_degrees : old_degrees;
  if ((hue_adjust & 0xF800u) != 0) return "bits 11-15 of hue_adjust";
  if ((hue_adjust & PA_MEM_HUE_OFFSET_MASK) !=
      (old_degrees == 0 ? PA_MEM_DEFAULT_HUE_OFFSET : old_offset)) {
    return "hue offset";
  }

  // The hue gain sits in the upper half of the zone's first word. The second word holds the
  // saturation gain below and the value gain above.
  const int32_t hue_gain = signed_half(hue_adjust >> 16);
  const int32_t sat_gain = signed_half(sat_val);
  const int32_t val_gain = signed_half(sat_val >> 16);
  // Comparing signs means a gain of 0 is accepted only for a setting of 0, so a small setting may
  // not be rounded away.
  if (sign(hue_gain) != sign(n.hue)) return "hue gain sign";
  if (sign(sat_gain) != sign(n.saturation)) return "saturation gain sign";
  if (sign(val_gain) != sign(n.value)) return "value gain sign";
  auto expected = [degrees](int32_t amount) {
    const int32_t g = exact_gain(amount, degrees);
    // Gains are clamped to 16 signed bits instead of wrapping: 255 at one degree would be 65280
    // and becomes 32767.
    return g > 32767 ? 32767 : (g < -32768 ? -32768 : g);
  };
  if (hue_gain != expected(n.hue)) return "hue gain";
  // Saturation and value are rescaled from native full scale to 255 before their gains.
  const auto rescaled = [](int32_t setting) { return setting * 255 / PA_NATIVE_FULL_SCALE; };
  if (sat_gain != expected(rescaled(n.saturation))) return "saturation gain";
  if (val_gain != expected(rescaled(n.value))) return "value gain";

  // The last three words of the block keep a value already there; a 0 must have been filled in.
  for (uint32_t i = block + 2; i < block + 5; ++i) {
    if (old_words[i] != 0 && new_words[i] != old_words[i]) return "non-zero zone word replaced";
    if (new_words[i] == 0) return "zone word left 0";
  }

  // From two degrees up every setting reads back unchanged or one step nearer zero.
  pa_v2_ker_params copy = e.ker_after;
  pa_mem_native_params back{};
  if (display_pp_pa_mem_ker_to_native_params(reinterpret_cast<uint32_t*>(&copy), block, &back) !=
      0) {
    return "decode result";
  }
  // At one degree an amount of 128 already needs a gain of 32768 and is clamped, so it cannot be
  // recovered exactly. At two degrees even 255 needs only 32640.
  if (degrees >= 2 && (!within_one_step_toward_zero(n.hue, back.hue) ||
                       !within_one_step_toward_zero(n.saturation, back.saturation) ||
                       !within_one_step_toward_zero(n.value, back.value))) {
    return "read back beyond one step";
  }
  return nullptr;
}

}  // namespace dpp::testing

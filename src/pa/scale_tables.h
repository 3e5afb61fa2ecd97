// SPDX-License-Identifier: Apache-2.0
// The scales of global_scales.h as tables built at compile time from the same formulas: the
// conversions look a clamped setting or a register byte up in place of a multiplication, a
// division by a constant and its sign fix-up. Every entry is the formula's own result, so a
// table can't say anything the formula doesn't.
#ifndef DISPLAY_PP_PA_SCALE_TABLES_H_
#define DISPLAY_PP_PA_SCALE_TABLES_H_

#include <stdint.h>

#include "pa/fixed_point.h"
#include "pa/global_scales.h"

namespace dpp::pa {

// f(v) for every v of [kMin, kMax], looked up by v. Callers clamp v to the range first.
template <typename T, int32_t kMin, int32_t kMax>
struct ScaleTable {
  T entries[static_cast<uint32_t>(kMax - kMin + 1)];

  constexpr int32_t operator()(int32_t v) const { return entries[static_cast<uint32_t>(v - kMin)]; }
};

template <typename T, int32_t kMin, int32_t kMax>
constexpr ScaleTable<T, kMin, kMax> make_scale_table(int32_t (*formula)(int32_t)) {
  ScaleTable<T, kMin, kMax> table{};
  for (int32_t v = kMin; v <= kMax; ++v) {
    table.entries[static_cast<uint32_t>(v - kMin)] = static_cast<T>(formula(v));
  }
  return table;
}

// A register byte (0..255) read through a table: what the decoders make of it.
using ByteTable = ScaleTable<int8_t, 0, 255>;
constexpr int32_t decode_byte(const ByteTable& table, uint32_t word) {
  return table(static_cast<int32_t>(word & 0xFFu));
}

// Encoding: hue in kernel steps over the clamped hues and the shift revision's -359..-181, and
// -100..100 on the 127-step scale (saturation, value, contrast, the v1 threshold).
inline constexpr auto kHueStepsOf =
    make_scale_table<int16_t, kLowestShiftedHue, kGlobalHueRange.max>(hue_to_steps);
inline constexpr auto kSignedStepsOf =
    make_scale_table<int8_t, -kNativePercent, kNativePercent>(to_signed_steps);

// Decoding: a signed 127-step byte as native -100..100, and the threshold byte on the 255 scale
// as native 0..100.
inline constexpr ByteTable kSignedStepNative = make_scale_table<int8_t, 0, 255>([](int32_t byte) {
  return from_signed_steps(signed_field(static_cast<uint32_t>(byte), kByteFieldBits));
});
inline constexpr ByteTable kThreshByteNative = make_scale_table<int8_t, 0, 255>(
    [](int32_t byte) { return from_thresh_byte(static_cast<uint32_t>(byte)); });

static_assert(kHueStepsOf(180) == 768 && kHueStepsOf(-180) == -768 && kHueStepsOf(-359) == -1531 &&
                  kHueStepsOf(1) == 4,
              "hue steps truncate toward zero");
static_assert(kSignedStepsOf(100) == 127 && kSignedStepsOf(-100) == -127 &&
                  kSignedStepsOf(-1) == -1 && kSignedStepsOf(1) == 1,
              "the 127-step scale truncates toward zero");
static_assert(decode_byte(kSignedStepNative, 0x7F) == 100 &&
                  decode_byte(kSignedStepNative, 0x81) == -100 &&
                  decode_byte(kSignedStepNative, 0x80) == -100,
              "signed 127-step bytes read back as the scale says");
static_assert(decode_byte(kThreshByteNative, 0xFF) == 100 &&
                  decode_byte(kThreshByteNative, 0x7F) == 49,
              "threshold bytes read back on the 255 scale");

}  // namespace dpp::pa

#endif  // DISPLAY_PP_PA_SCALE_TABLES_H_

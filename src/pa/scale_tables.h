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

// Reached only while building a table whose entry does not fit the table's element type. It is
// not constexpr, so the table's constant initialisation fails to compile, and the compiler names
// the table and this function, in place of storing a truncated entry.
void scale_table_entry_does_not_fit_its_type();

template <typename T, int32_t kMin, int32_t kMax>
constexpr ScaleTable<T, kMin, kMax> make_scale_table(int32_t (*formula)(int32_t)) {
  static_assert(kMin <= kMax, "a table serves a range of at least one setting");
  ScaleTable<T, kMin, kMax> table{};
  for (int32_t v = kMin; v <= kMax; ++v) {
    const int32_t entry = formula(v);
    if (static_cast<int32_t>(static_cast<T>(entry)) != entry) {
      scale_table_entry_does_not_fit_its_type();
    }
    table.entries[static_cast<uint32_t>(v - kMin)] = static_cast<T>(entry);
  }
  return table;
}

// The smallest range holding both.
constexpr Range spanning(Range a, Range b) {
  return Range{a.min < b.min ? a.min : b.min, a.max > b.max ? a.max : b.max};
}

// True when formula(v) lies in `field` for every v of `domain`. A table is built over the header
// range it serves, and these checks tie its codes to the register field that stores them, so
// that a range changed in the header either encodes into its field or fails the build, naming
// the range.
constexpr bool codes_fit(int32_t (*formula)(int32_t), Range domain, Range field) {
  for (int32_t v = domain.min; v <= domain.max; ++v) {
    const int32_t code = formula(v);
    if (code < field.min || code > field.max) return false;
  }
  return true;
}

// The register fields: two's-complement bytes and the 12-bit hue, and the unsigned threshold byte.
inline constexpr Range kSignedByteField{INT8_MIN, INT8_MAX};
inline constexpr Range kUnsignedByteField{0, UINT8_MAX};
inline constexpr Range kHueField{-(INT32_C(1) << (kHueFieldBits - 1)),
                                 (INT32_C(1) << (kHueFieldBits - 1)) - 1};

// A register byte (0..255) read through a table: what the decoders make of it.
using ByteTable = ScaleTable<int8_t, 0, 255>;
constexpr int32_t decode_byte(const ByteTable& table, uint32_t word) {
  return table(static_cast<int32_t>(word & 0xFFu));
}

// Encoding: hue in kernel steps over the clamped hues and the shift revision's written-back ones
// below them, and the 127-step scale over every setting written on it (saturation, value,
// contrast, the v1 threshold).
inline constexpr Range kHueStepsDomain{kLowestShiftedHue, kGlobalHueRange.max};
static_assert(kHueStepsDomain.min <= kGlobalHueRange.min,
              "PA_GLB_HUE_MIN: the hue table starts at the shift revision's lowest written-back "
              "hue, which must not lie above the range");
static_assert(codes_fit(hue_to_steps, kHueStepsDomain, kHueField),
              "PA_GLB_HUE_MIN..PA_GLB_HUE_MAX: a hue's steps must fit the 12-bit hue field");
inline constexpr auto kHueStepsOf =
    make_scale_table<int16_t, kHueStepsDomain.min, kHueStepsDomain.max>(hue_to_steps);

inline constexpr Range kSignedStepsDomain =
    spanning(spanning(kSaturationRange, kValueRange), spanning(kContrastRange, kSatThreshRange));
static_assert(codes_fit(to_signed_steps, kSaturationRange, kSignedByteField),
              "PA_GLB_SAT_MIN..PA_GLB_SAT_MAX: on the 127-step scale saturation must fit its "
              "8-bit two's-complement field");
static_assert(codes_fit(to_signed_steps, kValueRange, kSignedByteField),
              "PA_GLB_VAL_MIN..PA_GLB_VAL_MAX: on the 127-step scale value must fit its 8-bit "
              "two's-complement field");
static_assert(codes_fit(to_signed_steps, kContrastRange, kSignedByteField),
              "PA_GLB_CONT_MIN..PA_GLB_CONT_MAX: on the 127-step scale contrast must fit its "
              "8-bit two's-complement field");
static_assert(codes_fit(to_signed_steps, kSatThreshRange, kUnsignedByteField),
              "PA_GLB_SAT_THRESH_MIN..PA_GLB_SAT_THRESH_MAX: the v1 threshold on the 127-step "
              "scale must fit its unsigned byte");
inline constexpr auto kSignedStepsOf =
    make_scale_table<int8_t, kSignedStepsDomain.min, kSignedStepsDomain.max>(to_signed_steps);

// The v1 floor code is one 8-bit step below the code of the lowest saturation, so that the
// decoder tells it from every saturation the encoder writes.
static_assert(PA_V1_SAT_FLOOR == low_byte(to_signed_steps(kSaturationRange.min) - 1),
              "PA_GLB_SAT_MIN: PA_V1_SAT_FLOOR must stay one step below its code");

// Decoding: a signed 127-step byte as native -100..100, and the threshold byte on the 255 scale
// as native 0..100.
inline constexpr ByteTable kSignedStepNative = make_scale_table<int8_t, 0, 255>([](int32_t byte) {
  return from_signed_steps(signed_field(static_cast<uint32_t>(byte), kByteFieldBits));
});
inline constexpr ByteTable kThreshByteNative = make_scale_table<int8_t, 0, 255>(
    [](int32_t byte) { return from_thresh_byte(static_cast<uint32_t>(byte)); });

// The formulas' truncation, on the settings the header's ranges hold today; the tables are the
// formulas' own results, over whatever the ranges are.
static_assert(hue_to_steps(180) == 768 && hue_to_steps(-180) == -768 &&
                  hue_to_steps(-359) == -1531 && hue_to_steps(1) == 4,
              "hue steps truncate toward zero");
static_assert(to_signed_steps(100) == 127 && to_signed_steps(-100) == -127 &&
                  to_signed_steps(-1) == -1 && to_signed_steps(1) == 1,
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

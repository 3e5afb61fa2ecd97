// SPDX-License-Identifier: Apache-2.0
// Second-generation global picture adjustment. The kernel record is updated in place: only the
// fields whose change bit is set are encoded, each with its APPLY and VALID flags, so one record
// gathers settings over several calls. Bytes 20-79 (the memory-colour blocks) are not ours.
#include "display_pp.h"
#include "pa/fixed_point.h"
#include "pa/global_scales.h"
#include "pa/scale_tables.h"

namespace dpp::pa {
namespace {

constexpr uint32_t kHueFieldMask = (UINT32_C(1) << kHueFieldBits) - 1;
constexpr uint32_t kHueFlags = PA_V2_HUE_APPLY | PA_V2_HUE_VALID;
constexpr uint32_t kSatFlags = PA_V2_SAT_APPLY | PA_V2_SAT_VALID;  // saturation and threshold
constexpr uint32_t kValFlags = PA_V2_VAL_APPLY | PA_V2_VAL_VALID;
constexpr uint32_t kContFlags = PA_V2_CONT_APPLY | PA_V2_CONT_VALID;
constexpr uint32_t kValidFlags =
    PA_V2_HUE_VALID | PA_V2_SAT_VALID | PA_V2_VAL_VALID | PA_V2_CONT_VALID;

// The saturation byte of a clamped native saturation: negative values on the kV2NegativeSatSteps
// scale.
constexpr int32_t saturation_byte(int32_t saturation) {
  return static_cast<int32_t>(saturation < 0
                                  ? low_byte(saturation * kV2NegativeSatSteps / kNativePercent)
                                  : low_byte(to_signed_steps(saturation)));
}
// The threshold is written on the 255 scale, as both generations read it back.
constexpr int32_t thresh_byte(int32_t sat_thresh) {
  return sat_thresh * kThreshByteSteps / kNativePercent;
}
// The signed codes behind saturation_byte(): each must fit the byte it is written into.
constexpr int32_t saturation_code(int32_t saturation) {
  return saturation < 0 ? saturation * kV2NegativeSatSteps / kNativePercent
                        : to_signed_steps(saturation);
}
static_assert(codes_fit(saturation_code, kSaturationRange, kSignedByteField),
              "PA_GLB_SAT_MIN..PA_GLB_SAT_MAX: v2 saturation codes must fit their 8-bit "
              "two's-complement field");
static_assert(codes_fit(thresh_byte, kSatThreshRange, kUnsignedByteField),
              "PA_GLB_SAT_THRESH_MIN..PA_GLB_SAT_THRESH_MAX: the v2 threshold on the 255 scale "
              "must fit its unsigned byte");
static_assert(PA_V2_SAT_FLOOR == low_byte(saturation_code(kSaturationRange.min) - 1),
              "PA_GLB_SAT_MIN: PA_V2_SAT_FLOOR must stay one step below its code");
constexpr auto kSaturationByteOf =
    make_scale_table<uint8_t, kSaturationRange.min, kSaturationRange.max>(saturation_byte);
constexpr auto kThreshByteOf =
    make_scale_table<uint8_t, kSatThreshRange.min, kSatThreshRange.max>(thresh_byte);
static_assert(saturation_byte(-50) == 0xE0 && saturation_byte(-1) == 0 &&
                  saturation_byte(100) == 127 && thresh_byte(100) == 255 && thresh_byte(1) == 2,
              "v2 saturation and threshold bytes");

// Value and contrast share one encoding: the low byte of the 127-step value.
void encode_signed_byte(int32_t& native_field, Range range, uint32_t& word, uint32_t flags,
                        uint32_t& record_flags) {
  native_field = clamp(native_field, range);
  word = low_byte(kSignedStepsOf(native_field));
  record_flags |= flags;
}

}  // namespace
}  // namespace dpp::pa

extern "C" {

int32_t display_pp_pa_v2_glb_native_to_ker_params(pa_v2_ker_params* ker,
                                                  pa_glb_native_params* native,
                                                  const pa_glb_native_params* current,
                                                  uint32_t change_bits) {
  using namespace dpp::pa;
  if (native == nullptr || current == nullptr || ker == nullptr) return -1;

  if ((change_bits & PA_NATIVE_DISABLE) != 0) {
    ker->flags &= ~PA_V2_GLB_FLAGS;
    ker->hue_word = 0;
    ker->sat_word = 0;
    ker->val_word = 0;
    ker->cont_word = 0;
    *native = pa_glb_native_params{0, 0, 0, 0, 0};
    return 0;
  }

  if ((change_bits & PA_NATIVE_HUE) != 0) {
    native->hue = clamp(native->hue, kGlobalHueRange);
    ker->hue_word = static_cast<uint32_t>(kHueStepsOf(native->hue)) & kHueFieldMask;
    ker->flags |= kHueFlags;
  } else {
    native->hue = current->hue;
  }

  if ((change_bits & (PA_NATIVE_SAT | PA_NATIVE_SAT_FLOOR)) != 0) {
    native->saturation = clamp(native->saturation, kSaturationRange);
    uint32_t sat_byte;
    if ((change_bits & PA_NATIVE_SAT_FLOOR) != 0) {
      sat_byte = PA_V2_SAT_FLOOR;
      native->saturation = PA_SAT_FLOOR_NATIVE;
    } else {
      sat_byte = static_cast<uint32_t>(kSaturationByteOf(native->saturation));
    }
    ker->sat_word = (ker->sat_word & kThreshByteMask) | sat_byte;  // threshold byte kept
    ker->flags |= kSatFlags;
  } else {
    native->saturation = current->saturation;
  }

  if ((change_bits & PA_NATIVE_SAT_THRESH) != 0) {
    native->sat_thresh = clamp(native->sat_thresh, kSatThreshRange);
    const auto thresh = static_cast<uint32_t>(kThreshByteOf(native->sat_thresh));
    ker->sat_word = (ker->sat_word & kSatByteMask) | (thresh << kThreshShift);
    ker->flags |= kSatFlags;
  } else {
    native->sat_thresh = current->sat_thresh;
  }

  if ((change_bits & PA_NATIVE_VAL) != 0) {
    encode_signed_byte(native->value, kValueRange, ker->val_word, kValFlags, ker->flags);
  } else {
    native->value = current->value;
  }

  if ((change_bits & PA_NATIVE_CONT) != 0) {
    encode_signed_byte(native->contrast, kContrastRange, ker->cont_word, kContFlags, ker->flags);
  } else {
    native->contrast = current->contrast;
  }
  return 0;
}

int32_t display_pp_pa_v2_glb_ker_to_native_params(const pa_v2_ker_params* ker,
                                                  pa_glb_native_params* native) {
  using namespace dpp::pa;
  if (ker == nullptr || native == nullptr) return -1;
  const uint32_t flags = ker->flags;
  // A record with no global field valid (only memory colours, or nothing yet) is common, and
  // answering it before anything else keeps its path free of the registers the fields need.
  if ((flags & kValidFlags) == 0) return 0;
  if ((flags & PA_V2_HUE_VALID) != 0) {
    native->hue = steps_to_hue(signed_field(ker->hue_word, kHueFieldBits));
  }
  if ((flags & PA_V2_SAT_VALID) != 0) {
    // The floor rule of display_pp_pa_v2_glb_ker_to_native_params (display_pp.h).
    const int32_t saturation = decode_byte(kSignedStepNative, ker->sat_word);
    native->saturation = saturation < kSaturationRange.min ? PA_SAT_FLOOR_NATIVE : saturation;
    native->sat_thresh = decode_byte(kThreshByteNative, ker->sat_word >> kThreshShift);
  }
  if ((flags & PA_V2_VAL_VALID) != 0) {
    native->value = decode_byte(kSignedStepNative, ker->val_word);
  }
  if ((flags & PA_V2_CONT_VALID) != 0) {
    native->contrast = decode_byte(kSignedStepNative, ker->cont_word);
  }
  return 0;
}

}  // extern "C"

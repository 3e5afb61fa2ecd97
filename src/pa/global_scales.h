// SPDX-License-Identifier: Apache-2.0
// Native ranges and kernel scales of global picture adjustment, shared by both generations.
#ifndef DISPLAY_PP_PA_GLOBAL_SCALES_H_
#define DISPLAY_PP_PA_GLOBAL_SCALES_H_

#include <stdint.h>

#include "display_pp.h"
#include "pa/fixed_point.h"

namespace dpp::pa {

inline constexpr Range kGlobalHueRange{PA_GLB_HUE_MIN, PA_GLB_HUE_MAX};
inline constexpr Range kSaturationRange{PA_GLB_SAT_MIN, PA_GLB_SAT_MAX};
inline constexpr Range kValueRange{PA_GLB_VAL_MIN, PA_GLB_VAL_MAX};
inline constexpr Range kContrastRange{PA_GLB_CONT_MIN, PA_GLB_CONT_MAX};
inline constexpr Range kSatThreshRange{PA_GLB_SAT_THRESH_MIN, PA_GLB_SAT_THRESH_MAX};

// A turn of the hue circle, and the lowest hue a v1 encoder writes: on revision
// PA_V1_HUE_SHIFT_REVISION the hardware takes positive hues one turn lower, 1..180 as -359..-180
// (see pa_v1.cpp).
inline constexpr int32_t kFullTurn = PA_HUE_FULL_TURN;
inline constexpr int32_t kLowestShiftedHue = 1 - kFullTurn;

// The kernel scales, as the public header states them.
inline constexpr int32_t kHueSteps = PA_KER_HUE_STEPS;
inline constexpr int32_t kHueDegrees = PA_KER_HUE_DEGREES;
inline constexpr int32_t kSignedSteps = PA_KER_SIGNED_STEPS;
inline constexpr int32_t kNativePercent = PA_NATIVE_FULL_SCALE;
inline constexpr int32_t kV2NegativeSatSteps = PA_V2_NEG_SAT_STEPS;
inline constexpr int32_t kThreshByteSteps = PA_KER_THRESH_STEPS;

// Hue in kernel steps, truncated toward zero, and back.
constexpr int32_t hue_to_steps(int32_t degrees) { return degrees * kHueSteps / kHueDegrees; }
constexpr int32_t steps_to_hue(int32_t steps) { return steps * kHueDegrees / kHueSteps; }

// A native -100..100 setting on the 127-step scale, and back.
constexpr int32_t to_signed_steps(int32_t native) { return native * kSignedSteps / kNativePercent; }
constexpr int32_t from_signed_steps(int32_t steps) { return steps * kNativePercent / kSignedSteps; }

// The threshold byte read on the 255 scale.
constexpr int32_t from_thresh_byte(uint32_t byte) {
  return static_cast<int32_t>(byte) * kNativePercent / kThreshByteSteps;
}

// Field widths of the kernel words (see the records in display_pp.h): the hue is a 12-bit two's
// complement field, saturation, value and contrast are 8-bit ones, the threshold a byte.
inline constexpr unsigned kHueFieldBits = 12;
inline constexpr unsigned kByteFieldBits = 8;

// Bits 8-15 of sat_word: the threshold byte.
inline constexpr unsigned kThreshShift = 8;
inline constexpr uint32_t kSatByteMask = 0xFFu;
inline constexpr uint32_t kThreshByteMask = 0xFF00u;

}  // namespace dpp::pa

#endif  // DISPLAY_PP_PA_GLOBAL_SCALES_H_

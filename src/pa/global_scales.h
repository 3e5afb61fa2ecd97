// SPDX-License-Identifier: Apache-2.0
// Native ranges and kernel scales of global picture adjustment, shared by both generations.
#ifndef DISPLAY_PP_PA_GLOBAL_SCALES_H_
#define DISPLAY_PP_PA_GLOBAL_SCALES_H_

#include <stdint.h>

#include "pa/fixed_point.h"

namespace dpp::pa {

inline constexpr Range kGlobalHueRange{-180, 180};
inline constexpr Range kSaturationRange{-50, 100};
inline constexpr Range kValueRange{-100, 100};
inline constexpr Range kContrastRange{-100, 100};
inline constexpr Range kSatThreshRange{0, 100};

// A turn of the hue circle, and the lowest hue a v1 encoder writes: on revision 0x10010000 the
// hardware takes positive hues one turn lower, 1..180 as -359..-180 (see pa_v1.cpp).
inline constexpr int32_t kFullTurn = 360;
inline constexpr int32_t kLowestShiftedHue = 1 - kFullTurn;

// The kernel's hue step: 768 steps = 180 degrees.
inline constexpr int32_t kHueSteps = 768;
inline constexpr int32_t kHueDegrees = 180;
// Saturation, value and contrast: 127 steps = native 100.
inline constexpr int32_t kSignedSteps = 127;
inline constexpr int32_t kNativePercent = 100;
// v2 negative saturation is written on 65 steps per native 100.
inline constexpr int32_t kV2NegativeSatSteps = 65;
// Threshold byte read back (both generations) and written (v2): 255 = native 100.
inline constexpr int32_t kThreshByteSteps = 255;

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

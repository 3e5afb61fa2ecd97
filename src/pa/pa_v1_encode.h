// SPDX-License-Identifier: Apache-2.0
// The first-generation encoder once the settings are merged and the revision is known: shared by
// the public conversion and the testing archive's entry point that runs it on a given revision.
#ifndef DISPLAY_PP_SRC_PA_PA_V1_ENCODE_H_
#define DISPLAY_PP_SRC_PA_PA_V1_ENCODE_H_

#include <stdint.h>

#include "display_pp.h"
#include "pa/fixed_point.h"
#include "pa/global_scales.h"
#include "pa/scale_tables.h"

namespace dpp::pa::v1 {

// On this revision the hardware takes positive hues one turn lower: 1..180 as -359..-180.
constexpr int32_t kHueShiftRevision = PA_V1_HUE_SHIFT_REVISION;

// The hue as the shift revision takes it: clamped, then 1..180 one turn lower (-359..-180); 0
// and negative hues are never shifted. A hue of -359..-181 handed in can only be one this
// encoder wrote back (1..179 shifted), which the decoder reads back unchanged and a client then
// passes in again as the settings in force: it is taken in its positive form again, so that
// re-encoding keeps the word instead of clamping the picture's hue to -180. -180 itself, and
// anything below -359, is an ordinary edge or out-of-range hue and clamps as on every revision.
constexpr int32_t shifted_hue(int32_t hue) {
  if (hue >= kLowestShiftedHue && hue <= -kGlobalHueRange.max - 1) hue += kFullTurn;
  hue = clamp(hue, kGlobalHueRange);
  return hue > 0 ? hue - kFullTurn : hue;
}

// Clamps the merged settings, writes them back and encodes all four words.
inline void encode(pa_ker_params& ker, pa_glb_native_params& native, uint32_t bits, int32_t rev) {
  const int32_t hue =
      rev == kHueShiftRevision ? shifted_hue(native.hue) : clamp(native.hue, kGlobalHueRange);
  native.hue = hue;

  native.saturation = clamp(native.saturation, kSaturationRange);
  uint32_t sat_word;
  if ((bits & PA_NATIVE_SAT_FLOOR) != 0) {
    sat_word = PA_V1_SAT_FLOOR;
    native.saturation = PA_SAT_FLOOR_NATIVE;
  } else {
    sat_word = low_byte(kSignedStepsOf(native.saturation));
  }

  native.sat_thresh = clamp(native.sat_thresh, kSatThreshRange);
  // The v1 threshold is written on the 127 scale (and read back on 255, see below).
  sat_word |= static_cast<uint32_t>(kSignedStepsOf(native.sat_thresh)) << kThreshShift;

  native.value = clamp(native.value, kValueRange);
  native.contrast = clamp(native.contrast, kContrastRange);

  ker.hue_word = kHueStepsOf(hue);
  ker.sat_word = sat_word;
  ker.val_word = kSignedStepsOf(native.value);
  ker.cont_word = kSignedStepsOf(native.contrast);
}

}  // namespace dpp::pa::v1

#endif  // DISPLAY_PP_SRC_PA_PA_V1_ENCODE_H_

// SPDX-License-Identifier: Apache-2.0
// Memory-colour zones: their place in the v2 kernel record, their defaults, and the scales of
// the hue offset and the gains.
#ifndef DISPLAY_PP_MEMCOLOR_MEM_SCALES_H_
#define DISPLAY_PP_MEMCOLOR_MEM_SCALES_H_

#include <stdint.h>

#include "display_pp.h"
#include "pa/fixed_point.h"
#include "pa/global_scales.h"  // the kernel's hue step and the native 100 are shared

namespace dpp::memcolor {

inline constexpr pa::Range kMemHueRange{PA_MEM_HUE_MIN, PA_MEM_HUE_MAX};
inline constexpr pa::Range kMemSaturationRange{PA_MEM_SAT_MIN, PA_MEM_SAT_MAX};
inline constexpr pa::Range kMemValueRange{PA_MEM_VAL_MIN, PA_MEM_VAL_MAX};

// Saturation and value are rescaled from native 100 (pa::kNativePercent) to this scale before
// forming their gains, truncating toward zero; the decoder rescales back.
inline constexpr int32_t kRescaledPercent = 255;
constexpr int32_t rescaled_magnitude(int32_t magnitude) {
  return magnitude * kRescaledPercent / pa::kNativePercent;
}

// The largest magnitude a clamped setting of `range` has.
constexpr int32_t largest_magnitude(pa::Range range) {
  return range.min < 0 && -range.min > range.max ? -range.min : range.max;
}
constexpr int32_t larger(int32_t a, int32_t b) { return a > b ? a : b; }

// Field widths of hue_adjust and sat_val_adjust (see pa_mem_ker_params in display_pp.h).
inline constexpr unsigned kHueOffsetBits = 11;
inline constexpr unsigned kGainFieldBits = 16;
inline constexpr uint32_t kHueOffsetMask = PA_MEM_HUE_OFFSET_MASK;
static_assert(kHueOffsetMask == (UINT32_C(1) << kHueOffsetBits) - 1, "hue_offset is bits 0-10");
inline constexpr uint32_t kGainMask = (UINT32_C(1) << kGainFieldBits) - 1;
inline constexpr unsigned kHighGainShift = kGainFieldBits;

// The domain of the gains (memcolor/gain.h), derived from the header's ranges: the largest
// amount a gain is formed from (the hue in degrees, saturation and value rescaled) and the
// largest offset in whole degrees that the offset field holds.
inline constexpr uint32_t kMaxGainAmount =
    static_cast<uint32_t>(larger(largest_magnitude(kMemHueRange),
                                 larger(rescaled_magnitude(largest_magnitude(kMemSaturationRange)),
                                        rescaled_magnitude(largest_magnitude(kMemValueRange)))));
inline constexpr uint32_t kMaxOffsetDegrees = PA_MEM_OFFSET_DEGREES(kHueOffsetMask);

// Offsets of less than one degree: the driver's default offset is used then.
inline constexpr uint32_t kDefaultHueOffset = PA_MEM_DEFAULT_HUE_OFFSET;

// Gains are signed 16-bit fixed point with 8 fraction bits (see memcolor/gain.h).
inline constexpr pa::Range kGainRange{INT16_MIN, INT16_MAX};

// The hue offset in whole degrees, rounded down.
constexpr uint32_t offset_degrees(uint32_t hue_adjust) { return PA_MEM_OFFSET_DEGREES(hue_adjust); }
inline constexpr uint32_t kDefaultOffsetDegrees = offset_degrees(kDefaultHueOffset);

// Zone words of a block the client left at 0.
inline constexpr uint32_t kDefaultSatValZone = PA_MEM_DEFAULT_SAT_VAL_ZONE;

inline constexpr char kHueOffsetNotice[] =
    "%s: Hue offset found to be 0 using default = %d instead";

}  // namespace dpp::memcolor

#endif  // DISPLAY_PP_MEMCOLOR_MEM_SCALES_H_

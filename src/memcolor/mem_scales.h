// Memory-colour zones: their place in the v2 kernel record, their defaults, and the scales of
// the hue offset and the gains.
#ifndef DISPLAY_PP_MEMCOLOR_MEM_SCALES_H_
#define DISPLAY_PP_MEMCOLOR_MEM_SCALES_H_

#include <cstdint>

#include "pa/fixed_point.h"

namespace dpp::memcolor {

inline constexpr pa::Range kHueRange{-45, 45};
inline constexpr pa::Range kSaturationRange{-100, 100};
inline constexpr pa::Range kValueRange{-100, 100};

// Saturation and value are rescaled from native 100 to 255 before forming their gains.
inline constexpr int32_t kNativePercent = 100;
inline constexpr int32_t kGainAmountMax = 255;

// hue_adjust: bits 0-10 the hue offset in kernel hue steps (768 steps = 180 degrees), bits
// 16-31 the hue gain. Bits 11-15 are written as 0.
inline constexpr uint32_t kHueOffsetMask = 0x7FFu;
inline constexpr uint32_t kGainMask = 0xFFFFu;
inline constexpr unsigned kHighGainShift = 16;
inline constexpr uint32_t kHueSteps = 768;
inline constexpr uint32_t kHueDegrees = 180;

// Offsets of 0 to 4 steps are less than one degree: the driver's default offset is used then.
inline constexpr uint32_t kDefaultHueOffset = 64;
inline constexpr uint32_t kDefaultOffsetDegrees = 15;  // 64 steps in whole degrees

// Gains are signed 16-bit fixed point with 8 fraction bits (see memcolor/gain.h).
inline constexpr pa::Range kGainRange{INT16_MIN, INT16_MAX};

// The hue offset in whole degrees, rounded down.
constexpr uint32_t offset_degrees(uint32_t hue_adjust) {
  return (hue_adjust & kHueOffsetMask) * kHueDegrees / kHueSteps;
}

// Zone words of a block the client left at 0.
inline constexpr uint32_t kDefaultSatValZone = 0x0000FF00u;  // 255 in bits 8-15

inline constexpr char kHueOffsetNotice[] =
    "%s: Hue offset found to be 0 using default = %d instead";

}  // namespace dpp::memcolor

#endif  // DISPLAY_PP_MEMCOLOR_MEM_SCALES_H_

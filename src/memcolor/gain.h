// SPDX-License-Identifier: Apache-2.0
// The memory-colour gains: 256 * amount / degrees as signed fixed point with 8 fraction bits,
// and back. Exact integer arithmetic: no float division, no double products.
#ifndef DISPLAY_PP_MEMCOLOR_GAIN_H_
#define DISPLAY_PP_MEMCOLOR_GAIN_H_

#include <stdint.h>

#include "memcolor/mem_scales.h"

namespace dpp::memcolor {

// The domain of the gains is |amount| <= kMaxGainAmount and 1 <= degrees <= kMaxOffsetDegrees
// (memcolor/mem_scales.h, both derived from the header). The arithmetic below is exact over
// that domain, and the static assertions here hold it to that as the domain changes.

// The three gains of a zone share one divisor, 2 * degrees, so they share one reciprocal:
// ceil(2^32 / (2 * degrees)), one division per call in place of three.
struct GainDivisor {
  uint32_t degrees;
  uint32_t reciprocal;
};
constexpr GainDivisor gain_divisor(uint32_t degrees) {
  return GainDivisor{degrees, UINT32_MAX / (2u * degrees) + 1u};
}

// 256 * amount / degrees rounded to the nearest, halves away from zero, for degrees >= 1:
// floor(256 * |a| / d + 1/2) = (512 * |a| + d) / (2 * d), with the sign put back. This equals
// the single-precision quotient rounded to nearest over the whole domain, where no exact half
// arises; the memcolor tests prove it value by value. The quotient is taken as a multiplication
// by the reciprocal and a shift, exact as shown below.
constexpr uint32_t gain_magnitude(uint32_t magnitude, GainDivisor divisor) {
  const uint64_t numerator = 512u * magnitude + divisor.degrees;
  return static_cast<uint32_t>((numerator * divisor.reciprocal) >> 32);
}
constexpr int32_t gain_for(int32_t amount, uint32_t degrees) {
  // |amount| <= kMaxGainAmount: negating it can't overflow, and no unsigned arithmetic wraps (the
  // device build's integer sanitizer would abort on a wrap).
  const auto magnitude = static_cast<uint32_t>(amount < 0 ? -amount : amount);
  const auto rounded = static_cast<int32_t>(gain_magnitude(magnitude, gain_divisor(degrees)));
  return amount < 0 ? -rounded : rounded;
}

// With r = ceil(2^32 / D) = (2^32 + e) / D, where 0 <= e < D, N * r / 2^32 = N / D + N * e /
// (D * 2^32). Write N = q * D + s with s <= D - 1: the product's floor is q as long as
// s + N * e / 2^32 < D, which holds for every s when N * e < 2^32. So the reciprocal's quotient
// is exact for every numerator up to the largest when that holds, checked here degree by degree.
constexpr bool reciprocal_exact_over_domain() {
  constexpr uint64_t kMaxNumerator = uint64_t{512} * kMaxGainAmount + kMaxOffsetDegrees;
  for (uint32_t degrees = 1; degrees <= kMaxOffsetDegrees; ++degrees) {
    const uint64_t divisor = uint64_t{2} * degrees;
    const uint64_t excess = gain_divisor(degrees).reciprocal * divisor - (uint64_t{1} << 32);
    if (excess >= divisor || kMaxNumerator * excess >= (uint64_t{1} << 32)) return false;
  }
  return true;
}
static_assert(reciprocal_exact_over_domain(),
              "the shared reciprocal gives the exact quotient for every degree and amount");

// The largest offset whose gains can leave the 16-bit signed field: at most this many degrees a
// gain saturates (memcolor/mem_encode.cpp gives those offsets a path of their own).
constexpr uint32_t max_saturating_degrees() {
  uint32_t last = 0;
  for (uint32_t degrees = 1; degrees <= kMaxOffsetDegrees; ++degrees) {
    if (gain_magnitude(kMaxGainAmount, gain_divisor(degrees)) > uint32_t{INT16_MAX}) last = degrees;
  }
  return last;
}
inline constexpr uint32_t kMaxSaturatingDegrees = max_saturating_degrees();
static_assert(kMaxSaturatingDegrees < kMaxOffsetDegrees &&
                  gain_magnitude(kMaxGainAmount, gain_divisor(kMaxSaturatingDegrees + 1)) <=
                      uint32_t{INT16_MAX},
              "a gain saturates only at the smallest offsets, each larger one fits its field");

// gain * degrees / 256 truncated toward zero: what the decoder makes of a gain. A gain field
// holds at most 32768 in magnitude and degrees are at most kMaxOffsetDegrees, so the product
// fits 32 bits and, like the double product it replaces, is exact.
static_assert(uint64_t{32768} * kMaxOffsetDegrees <= uint64_t{INT32_MAX},
              "a gain field times the largest offset fits 32 bits");
constexpr int32_t amount_for(int32_t gain, uint32_t degrees) {
  return gain * static_cast<int32_t>(degrees) / 256;
}

}  // namespace dpp::memcolor

#endif  // DISPLAY_PP_MEMCOLOR_GAIN_H_

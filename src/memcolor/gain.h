// SPDX-License-Identifier: Apache-2.0
// The memory-colour gains: 256 * amount / degrees as signed fixed point with 8 fraction bits,
// and back. Exact integer arithmetic: no float division, no double products.
#ifndef DISPLAY_PP_MEMCOLOR_GAIN_H_
#define DISPLAY_PP_MEMCOLOR_GAIN_H_

#include <stdint.h>

namespace dpp::memcolor {

// 256 * amount / degrees rounded to the nearest, halves away from zero, for degrees >= 1:
// floor(256 * |a| / d + 1/2) = (512 * |a| + d) / (2 * d), with the sign put back. This equals
// the single-precision quotient rounded to nearest over the whole domain (|a| <= 255,
// 1 <= d <= 479), where no exact half arises; the memcolor tests prove it value by value.
constexpr uint32_t gain_magnitude(uint32_t magnitude, uint32_t degrees) {
  return (512u * magnitude + degrees) / (2u * degrees);
}
constexpr int32_t gain_for(int32_t amount, uint32_t degrees) {
  // |amount| <= 255: negating it can't overflow, and no unsigned arithmetic wraps (the device
  // build's integer sanitizer would abort on a wrap).
  const auto magnitude = static_cast<uint32_t>(amount < 0 ? -amount : amount);
  const auto rounded = static_cast<int32_t>(gain_magnitude(magnitude, degrees));
  return amount < 0 ? -rounded : rounded;
}

// gain * degrees / 256 truncated toward zero: what the decoder makes of a gain. |gain| <= 32768
// and degrees <= 479, so the product fits 24 bits and, like the double product it replaces, is
// exact.
constexpr int32_t amount_for(int32_t gain, uint32_t degrees) {
  return gain * static_cast<int32_t>(degrees) / 256;
}

}  // namespace dpp::memcolor

#endif  // DISPLAY_PP_MEMCOLOR_GAIN_H_

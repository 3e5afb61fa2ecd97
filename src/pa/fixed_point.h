// SPDX-License-Identifier: Apache-2.0
// Small integer helpers for register encodings: clamping, and reading two's-complement fields
// out of unsigned words without shifting negative values.
#ifndef DISPLAY_PP_PA_FIXED_POINT_H_
#define DISPLAY_PP_PA_FIXED_POINT_H_

#include <stdint.h>

namespace dpp::pa {

struct Range {
  int32_t min;
  int32_t max;
};

constexpr int32_t clamp(int32_t value, Range range) {
  return value < range.min ? range.min : (value > range.max ? range.max : value);
}

// The low `bits` bits of `word` read as a two's-complement number. Flipping the sign bit and
// subtracting it sign-extends without a branch: a set sign bit becomes 0 and the subtraction
// takes 2^(bits-1) away, a clear one becomes set and the subtraction takes it back off. The
// compiler sees a plain sign extension (movsx for 8 and 16 bits, a shift pair for 12).
constexpr int32_t signed_field(uint32_t word, unsigned bits) {
  const int32_t sign = INT32_C(1) << (bits - 1);
  const int32_t field = static_cast<int32_t>(word & ((UINT32_C(1) << bits) - 1));
  return (field ^ sign) - sign;
}

// The low 8 and 16 bits of a signed value, as the registers store them.
constexpr uint32_t low_byte(int32_t value) { return static_cast<uint32_t>(value) & 0xFFu; }
constexpr uint32_t low_half(int32_t value) { return static_cast<uint32_t>(value) & 0xFFFFu; }

}  // namespace dpp::pa

#endif  // DISPLAY_PP_PA_FIXED_POINT_H_

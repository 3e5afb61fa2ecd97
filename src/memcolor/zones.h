// SPDX-License-Identifier: Apache-2.0
// The three memory-colour zones: the selector bit that picks each for the encoder, its block in
// the v2 kernel record, the word position the decoder takes, and its default hue zone. The one
// table for the library, the tool, the tests and the fuzzers.
#ifndef DISPLAY_PP_MEMCOLOR_ZONES_H_
#define DISPLAY_PP_MEMCOLOR_ZONES_H_

#include <stddef.h>
#include <stdint.h>

#include "display_pp.h"

namespace dpp::memcolor {

struct Zone {
  const char* name;
  uint32_t selector;
  pa_mem_ker_params pa_v2_ker_params::*block;
  uint32_t word_index;        // of the block's hue_adjust, in 32-bit words of pa_v2_ker_params
  uint32_t default_hue_zone;  // two 16-bit halves in hue steps, each zone 90 degrees wide
};

inline constexpr uint32_t kWordSize = sizeof(uint32_t);

// Tested in this order: the first selector bit found wins.
inline constexpr Zone kZones[] = {
    {"skin", PA_NATIVE_MEM_SKIN, &pa_v2_ker_params::skin,
     offsetof(pa_v2_ker_params, skin) / kWordSize, 0x00C00540u},  // 315..45 degrees
    {"sky", PA_NATIVE_MEM_SKY, &pa_v2_ker_params::sky, offsetof(pa_v2_ker_params, sky) / kWordSize,
     0x04C00340u},  // 195..285 degrees
    {"foliage", PA_NATIVE_MEM_FOLIAGE, &pa_v2_ker_params::foliage,
     offsetof(pa_v2_ker_params, foliage) / kWordSize, 0x02C00140u},  // 75..165 degrees
};

// The zone a selector picks, or nullptr when it holds no zone bit.
constexpr const Zone* zone_for(uint32_t type) {
  for (const Zone& zone : kZones) {
    if ((type & zone.selector) != 0) return &zone;
  }
  return nullptr;
}

}  // namespace dpp::memcolor

#endif  // DISPLAY_PP_MEMCOLOR_ZONES_H_

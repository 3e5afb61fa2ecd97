// SPDX-License-Identifier: Apache-2.0
// The three memory-colour zones as the library walks them: the public header's zone list
// (PA_MEM_ZONES: name, selector bit, block, word index, default hue zone).
#ifndef DISPLAY_PP_MEMCOLOR_ZONES_H_
#define DISPLAY_PP_MEMCOLOR_ZONES_H_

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

// Tested in this order: the first selector bit found wins.
#define DPP_LIBRARY_ZONE(name, selector, member, word_index, default_hue_zone) \
  {name, selector, &pa_v2_ker_params::member, word_index, default_hue_zone},
inline constexpr Zone kZones[] = {PA_MEM_ZONES(DPP_LIBRARY_ZONE)};
#undef DPP_LIBRARY_ZONE

// The zone a selector picks, or nullptr when it holds no zone bit.
constexpr const Zone* zone_for(uint32_t type) {
  for (const Zone& zone : kZones) {
    if ((type & zone.selector) != 0) return &zone;
  }
  return nullptr;
}

}  // namespace dpp::memcolor

#endif  // DISPLAY_PP_MEMCOLOR_ZONES_H_

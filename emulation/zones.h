// SPDX-License-Identifier: Apache-2.0
// The memory-colour zones as the tool, the tests and the fuzzers walk them, from the public
// header's zone list (the library walks the same list).
#ifndef DISPLAY_PP_EMULATION_ZONES_H_
#define DISPLAY_PP_EMULATION_ZONES_H_

#include <cstdint>

#include "display_pp.h"

namespace dpp::emulation {

struct Zone {
  const char* name;
  uint32_t selector;
  pa_mem_ker_params pa_v2_ker_params::*block;
  uint32_t word_index;        // of the block's hue_adjust, in 32-bit words of pa_v2_ker_params
  uint32_t default_hue_zone;  // what an encode writes into a hue_zone of 0
};

#define DPP_EMULATION_ZONE(name, selector, member, word_index, default_hue_zone) \
  {name, selector, &pa_v2_ker_params::member, word_index, default_hue_zone},
inline constexpr Zone kZones[] = {PA_MEM_ZONES(DPP_EMULATION_ZONE)};
#undef DPP_EMULATION_ZONE

// The zone the encoder picks for a selector (its first zone bit), or nullptr.
constexpr const Zone* zone_for(uint32_t type) {
  for (const Zone& zone : kZones) {
    if ((type & zone.selector) != 0) return &zone;
  }
  return nullptr;
}

}  // namespace dpp::emulation

#endif  // DISPLAY_PP_EMULATION_ZONES_H_

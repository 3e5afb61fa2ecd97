/* SPDX-License-Identifier: Apache-2.0 */
/*
 * private/mem_zones.h - the three memory-colour zones as C++ code walks them.
 *
 * The public header's zone list (PA_MEM_ZONES: name, selector bit, block, word index, default
 * hue zone) as a table, in the encoder's order, for the library's memory-colour encoder and for
 * the project's tool, tests and fuzzers alike. C++ only, and needs no C++ standard library; not
 * installed.
 */
#ifndef DISPLAY_PP_MEM_ZONES_H_
#define DISPLAY_PP_MEM_ZONES_H_

#ifndef __cplusplus
#error "private/mem_zones.h is for C++; C clients walk PA_MEM_ZONES of display_pp.h"
#endif

#include <stdint.h>

#include "display_pp.h"

namespace dpp::mem_zones {

struct Zone {
  const char* name;
  uint32_t selector;
  pa_mem_ker_params pa_v2_ker_params::*block;
  uint32_t word_index;        // of the block's hue_adjust, in 32-bit words of pa_v2_ker_params
  uint32_t default_hue_zone;  // two 16-bit halves in hue steps, each zone 90 degrees wide
};

// Tested in this order: the first selector bit found wins.
#define DPP_MEM_ZONE(name, selector, member, word_index, default_hue_zone) \
  {name, selector, &pa_v2_ker_params::member, word_index, default_hue_zone},
inline constexpr Zone kZones[] = {PA_MEM_ZONES(DPP_MEM_ZONE)};
#undef DPP_MEM_ZONE

// The zone a selector picks, or nullptr when it holds no zone bit.
constexpr const Zone* zone_for(uint32_t type) {
  for (const Zone& zone : kZones) {
    if ((type & zone.selector) != 0) return &zone;
  }
  return nullptr;
}

}  // namespace dpp::mem_zones

#endif /* DISPLAY_PP_MEM_ZONES_H_ */

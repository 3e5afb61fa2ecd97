// SPDX-License-Identifier: Apache-2.0
// The capability node's reader: fills the cache of caps_cache.h from the node's revision and width
// lines.
#ifndef DISPLAY_PP_CAPS_HW_CAPS_H_
#define DISPLAY_PP_CAPS_HW_CAPS_H_

#include <stdint.h>

#include "caps/caps_cache.h"

namespace dpp::caps {

// Reads the capability node into the cache. Returns 0 when the read left a non-zero revision,
// -1 otherwise, after logging the cause.
int32_t read_hw_caps();

}  // namespace dpp::caps

#endif  // DISPLAY_PP_CAPS_HW_CAPS_H_

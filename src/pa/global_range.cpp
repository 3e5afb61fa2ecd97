// SPDX-License-Identifier: Apache-2.0
// The native range of each global setting: the bounds to which both generations clamp.
#include "display_pp.h"
#include "pa/global_scales.h"

extern "C" {

int32_t display_pp_get_global_native_range(pa_glb_native_params* max, pa_glb_native_params* min) {
  using namespace dpp::pa;
  if (max == nullptr || min == nullptr) return -1;
  *max = pa_glb_native_params{kGlobalHueRange.max, kSaturationRange.max, kValueRange.max,
                              kContrastRange.max, kSatThreshRange.max};
  *min = pa_glb_native_params{kGlobalHueRange.min, kSaturationRange.min, kValueRange.min,
                              kContrastRange.min, kSatThreshRange.min};
  return 0;
}

}  // extern "C"

// SPDX-License-Identifier: Apache-2.0
// The native range of the memory-colour settings: the bounds to which the encoder clamps.
#include "display_pp.h"
#include "memcolor/mem_scales.h"

extern "C" {

int32_t display_pp_get_mem_native_range(pa_mem_native_params* max, pa_mem_native_params* min) {
  using namespace dpp::memcolor;
  if (max == nullptr || min == nullptr) return -1;
  *max = pa_mem_native_params{kMemHueRange.max, kMemSaturationRange.max, kMemValueRange.max};
  *min = pa_mem_native_params{kMemHueRange.min, kMemSaturationRange.min, kMemValueRange.min};
  return 0;
}

}  // extern "C"

// SPDX-License-Identifier: Apache-2.0
// What every encoding must satisfy, whatever it was given: one checker per conversion, shared by
// the whole-domain sweeps of the tests and by the fuzz targets. Each returns nullptr when the
// call kept every invariant, or what it broke.
#ifndef DISPLAY_PP_TESTS_SUPPORT_INVARIANTS_H_
#define DISPLAY_PP_TESTS_SUPPORT_INVARIANTS_H_

#include <cstdint>

#include "display_pp.h"

namespace dpp::testing {

// One successful call of display_pp_pa_glb_native_to_ker_params.
struct V1Encoding {
  bool shift_revision;  // the revision was PA_V1_HUE_SHIFT_REVISION
  uint32_t bits_before;
  uint32_t bits_after;
  pa_ker_params ker_before;
  pa_ker_params ker_after;
  pa_glb_native_params native_after;
};
const char* v1_encoding_fault(const V1Encoding& e);

// One successful call of display_pp_pa_v2_glb_native_to_ker_params.
struct V2Encoding {
  uint32_t bits;
  pa_v2_ker_params ker_before;
  pa_v2_ker_params ker_after;
  pa_glb_native_params current;
  pa_glb_native_params native_after;
};
const char* v2_encoding_fault(const V2Encoding& e);

// One call of display_pp_pa_mem_native_to_ker_params, whatever it returned.
struct MemEncoding {
  uint32_t type;
  int32_t result;
  pa_v2_ker_params ker_before;
  pa_v2_ker_params ker_after;
  pa_mem_native_params native_before;
  pa_mem_native_params native_after;
};
const char* mem_encoding_fault(const MemEncoding& e);

// 256 * amount / degrees rounded to the nearest, halves away from zero, computed exactly.
int32_t exact_gain(int32_t amount, int32_t degrees);

}  // namespace dpp::testing

#endif  // DISPLAY_PP_TESTS_SUPPORT_INVARIANTS_H_

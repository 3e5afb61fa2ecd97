/*
 * Answers the five global range and conversion calls with -1, touching no argument;
 * global_range.cpp, pa_v1.cpp and pa_v2.cpp define the same C symbols, so one program can't link
 * both.
 */
#include "display_pp.h"
extern "C" {
int32_t display_pp_get_global_native_range(pa_glb_native_params*, pa_glb_native_params*) { return -1; }
// Even a disable request fails, and *change_bits stays as passed.
int32_t display_pp_pa_glb_native_to_ker_params(pa_ker_params*, pa_glb_native_params*, const pa_glb_native_params*, uint32_t*) { return -1; }
int32_t display_pp_pa_glb_ker_to_native_params(const pa_ker_params*, pa_glb_native_params*) { return -1; }
int32_t display_pp_pa_v2_glb_native_to_ker_params(pa_v2_ker_params*, pa_glb_native_params*, const pa_glb_native_params*, uint32_t) { return -1; }
int32_t display_pp_pa_v2_glb_ker_to_native_params(const pa_v2_ker_params*, pa_glb_native_params*) { return -1; }
}

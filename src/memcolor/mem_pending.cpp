/*
 * Each of these memory-colour entry points returns -1 at once, without reading its arguments or
 * writing to the caller's records.
 */
#include "display_pp.h"
extern "C" {
int32_t display_pp_pa_mem_native_to_ker_params(pa_v2_ker_params*, pa_mem_native_params*, uint32_t) { return -1; }
int32_t display_pp_pa_mem_ker_to_native_params(uint32_t*, uint32_t, pa_mem_native_params*) { return -1; }
int32_t display_pp_get_mem_native_range(pa_mem_native_params*, pa_mem_native_params*) { return -1; }
}

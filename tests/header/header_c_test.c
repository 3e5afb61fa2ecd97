/* SPDX-License-Identifier: Apache-2.0 */
/* The public header compiled as C (its static assertions included), linked against the shipped
 * shared library. */
#include <stdio.h>

#include "display_pp.h"

static int failures = 0;

static void check(int ok, const char* what) {
  if (!ok) {
    printf("FAILED: %s\n", what);
    ++failures;
  }
}

int main(void) {
  struct pa_v2_ker_params ker;
  check(sizeof ker == 80 && offsetof(struct pa_v2_ker_params, foliage) == 60, "v2 layout");
  check(PA_V2_GLB_FLAGS == (PA_V2_HUE_APPLY | PA_V2_SAT_APPLY | PA_V2_VAL_APPLY | PA_V2_CONT_APPLY |
                            PA_V2_HUE_VALID | PA_V2_SAT_VALID | PA_V2_VAL_VALID | PA_V2_CONT_VALID),
        "global flags are the eight pair bits");
  check(PA_SAT_FLOOR_NATIVE == -500, "native floor is signed");
  {
    /* The ranges and the zone list as a C client uses them, against what the library reports
     * and does. */
    struct pa_glb_native_params max, min;
    struct pa_mem_native_params mem_max, mem_min;
    check(display_pp_get_global_native_range(&max, &min) == 0 && max.hue == PA_GLB_HUE_MAX &&
              min.saturation == PA_GLB_SAT_MIN && max.sat_thresh == PA_GLB_SAT_THRESH_MAX,
          "global ranges");
    check(display_pp_get_mem_native_range(&mem_max, &mem_min) == 0 &&
              mem_min.hue == PA_MEM_HUE_MIN && mem_max.value == PA_MEM_VAL_MAX,
          "memory-colour ranges");
    check(PA_MEM_OFFSET_DEGREES(PA_MEM_DEFAULT_HUE_OFFSET) == 15 &&
              PA_MEM_OFFSET_DEGREES(0xFFFFF805u) == 1,
          "offset in whole degrees, from bits 0-10");
#define C_ZONE(name, selector, member, word_index, default_hue_zone)                 \
  {                                                                                  \
    struct pa_v2_ker_params record = {0};                                            \
    struct pa_mem_native_params native = {10, 0, 0};                                 \
    check(display_pp_pa_mem_native_to_ker_params(&record, &native, selector) == 0 && \
              ((const uint32_t*)&record)[word_index] == record.member.hue_adjust &&  \
              record.member.hue_zone == default_hue_zone && name[0] != '\0',         \
          "zone list");                                                              \
  }
    PA_MEM_ZONES(C_ZONE)
#undef C_ZONE
  }
  check(display_pp_get_hw_revision(NULL) == -1, "null revision pointer");
  check(display_pp_get_max_mixer_width(NULL) == -1, "null width pointer");
  printf("%s\n", failures == 0 ? "C client: ok" : "C client: FAILED");
  return failures == 0 ? 0 : 1;
}

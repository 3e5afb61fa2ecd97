/* SPDX-License-Identifier: Apache-2.0 */
/* The public header compiled as C (its static assertions included), linked against the shipped
 * shared library. */
#include <stdio.h>

#include "display_pp.h"

/* Checks struct layout, constants and a few library calls from plain C. A failed check prints its
   message and raises this shared counter without stopping, so later checks still run; main turns
   the final count into the exit status. */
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
  check(display_pp_get_hw_revision(NULL) == -1, "null revision pointer");
  check(display_pp_get_max_mixer_width(NULL) == -1, "null width pointer");
  printf("%s\n", failures == 0 ? "C client: ok" : "C client: FAILED");
  return failures == 0 ? 0 : 1;
}

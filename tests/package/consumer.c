/* SPDX-License-Identifier: Apache-2.0 */
/* A client built against the installed package, as another project would build it. */
#include <display_pp.h>
#include <stdio.h>

int main(void) {
  struct pa_glb_native_params max;
  struct pa_glb_native_params min;
  if (display_pp_get_global_native_range(&max, &min) != 0 || max.hue != 180 || min.hue != -180) {
    printf("consumer: unexpected global range\n");
    return 1;
  }
  printf("consumer: global hue %d..%d, saturation %d..%d\n", (int)min.hue, (int)max.hue,
         (int)min.saturation, (int)max.saturation);
  return 0;
}

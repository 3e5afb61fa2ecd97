/* SPDX-License-Identifier: Apache-2.0 */
/*
 * caps_client: prints what the display post-processing library reports about this machine.
 * Failures are shown as failures; the library's own diagnostics appear in the Android log
 * (on a Linux host, on standard error).
 */
#include <stdio.h>

#include "display_pp.h"

static void print_status(const char* name, int32_t result) {
  if (result < 0) {
    printf("%-22s failed (%d)\n", name, (int)result);
  } else {
    printf("%-22s %d\n", name, (int)result);
  }
}

int main(void) {
  int32_t rev = 0;
  int32_t width = 0;

  if (display_pp_get_hw_revision(&rev) == 0) {
    printf("%-22s 0x%08X (%d)\n", "hardware revision", (unsigned)rev, (int)rev);
  } else {
    printf("%-22s failed\n", "hardware revision");
  }
  if (display_pp_get_max_mixer_width(&width) == 0) {
    printf("%-22s %d\n", "max mixer width", (int)width);
  } else {
    printf("%-22s failed\n", "max mixer width");
  }
  /* The split query never reports a failure outward: 0 also covers an unreadable node. */
  printf("%-22s %d\n", "right split", (int)display_pp_has_right_split());

  printf("%-22s %d\n", "CABL level", (int)display_pp_cabl_supported());
  printf("%-22s %d\n", "FOSS", (int)display_pp_foss_supported());
  printf("%-22s %d\n", "SVI", (int)display_pp_svi_supported());
  printf("%-22s %d\n", "AD", (int)display_pp_ad_supported());
  print_status("PA v2", display_pp_pa_v2_supported());
  return 0;
}

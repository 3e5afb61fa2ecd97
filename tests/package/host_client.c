/* SPDX-License-Identifier: Apache-2.0 */
/* A host client that sets a build property in the installed host store and reads the library's
 * answer, built against the installed package as another project would build it. */
#include <display_pp.h>
#include <display_pp/host_properties.h>
#include <stdio.h>

int main(void) {
  if (property_set(DISPLAY_PP_PROPERTY_CABL, "2") != 0 || display_pp_cabl_supported() != 2) {
    printf("host client: the library does not read the store's CABL level\n");
    return 1;
  }
  printf("host client: CABL level %d from the host store\n", (int)display_pp_cabl_supported());
  return 0;
}

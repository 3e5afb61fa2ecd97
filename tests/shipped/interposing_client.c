/* SPDX-License-Identifier: Apache-2.0 */
/* A client that defines two of the library's exports itself, as a test double or a logging
 * wrapper would, and is linked so that its definitions interpose on the shared library's: the
 * library's own answers must not change, because the library never calls its exports. Run on a
 * host with no capability node (the revision can't be had) and with the build properties that
 * ask for SVI and FOSS; the doubles would report a PA v2 and SVI revision and CABL level 2. */
#include <stdio.h>
#include <unistd.h>

#include "display_pp.h"
#include "host_properties.h"

static const char kCapsNode[] = DISPLAY_PP_CAPS_NODE_PATH;
/* A PA v2 revision on which SVI exists. */
static const int32_t kDoubleRevision = 0x10060000;

static int double_calls = 0;

int32_t display_pp_get_hw_revision(int32_t* rev) {
  ++double_calls;
  if (rev == NULL) return -1;
  *rev = kDoubleRevision;
  return 0;
}

int32_t display_pp_cabl_supported(void) {
  ++double_calls;
  return 2;
}

static int failures = 0;

static void expect(int32_t got, int32_t want, const char* what) {
  if (got != want) {
    printf("FAILED: %s = %d, want %d\n", what, got, want);
    ++failures;
  }
}

int main(void) {
  if (access(kCapsNode, F_OK) == 0) {
    printf("%s exists here: the answers without a node can't be checked\n", kCapsNode);
    return 77;
  }
  if (property_set("ro.belvarin.svi", "1") != 0 ||
      property_set("ro.belvarin.display.paneltype", "1") != 0) {
    printf("FAILED: the host store took no property\n");
    return 1;
  }

  /* The doubles are in force for the client's own calls. */
  int32_t rev = 0;
  expect(display_pp_get_hw_revision(&rev), 0, "the double's own answer");
  expect(rev, kDoubleRevision, "the double's revision");
  double_calls = 0;

  /* The library's answers come from the node and the properties only. */
  expect(display_pp_pa_v2_supported(), -1, "display_pp_pa_v2_supported()");
  expect(display_pp_svi_supported(), 0, "display_pp_svi_supported()");
  expect(display_pp_foss_supported(), 0, "display_pp_foss_supported()");
  struct pa_ker_params ker = {0, 0, 0, 0};
  struct pa_glb_native_params native = {10, 0, 0, 0, 0};
  const struct pa_glb_native_params current = {0, 0, 0, 0, 0};
  uint32_t bits = PA_NATIVE_HUE;
  expect(display_pp_pa_glb_native_to_ker_params(&ker, &native, &current, &bits), -1,
         "v1 encode without a revision");
  expect(double_calls, 0, "calls of the doubles made by the library");

  printf("%s\n", failures == 0 ? "interposing client: the library's answers are its own"
                               : "interposing client: FAILED");
  return failures == 0 ? 0 : 1;
}

// SPDX-License-Identifier: Apache-2.0
// The testing archive's first-generation encoder on a given revision
// (private/display_pp_testing.h): the public conversion's own encoding step, without the revision
// read, so that a tool can learn what the encoder writes on either kind of revision without
// standing a device up for each.
#include "pa/pa_v1_encode.h"
#include "private/display_pp_testing.h"

extern "C" int32_t display_pp_testing_pa_v1_encode_on_revision(pa_ker_params* ker,
                                                               pa_glb_native_params* native,
                                                               uint32_t change_bits,
                                                               int32_t revision) {
  if (ker == nullptr || native == nullptr) return -1;
  dpp::pa::v1::encode(*ker, *native, change_bits, revision);
  return 0;
}

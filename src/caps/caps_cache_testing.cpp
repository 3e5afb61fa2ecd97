// SPDX-License-Identifier: Apache-2.0
// The testing archive's reset of the capability cache (private/display_pp_testing.h): a test starts
// each case as a freshly loaded library would.
#include "caps/caps_cache.h"
#include "private/display_pp_testing.h"

void display_pp_testing_reset_caps_cache(void) {
  dpp::caps::g_caps.store_relaxed(dpp::caps::kEmptyCaps);
}

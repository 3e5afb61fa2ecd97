// SPDX-License-Identifier: Apache-2.0
// The capability node reader on arbitrary node contents: a read either fails and leaves the
// cache empty, or leaves a non-zero revision that both getters then answer from.
#include <cstddef>
#include <cstdint>

#include "display_pp.h"
#include "fuzz_support.h"
#include "platform/internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dpp::fuzz;
  sysfs_root();
  write_node("grx/caps", data, size);
  dpp_internal_reset_caps_cache();

  int32_t rev = 0;
  int32_t width = 0;
  const int32_t result = without_descriptor_left([&] { return display_pp_get_hw_revision(&rev); });
  if (result != 0 && result != -1) fail("revision getter result");
  if (result == 0) {
    if (rev == 0) fail("success with revision 0");
    // Filled: the width comes from the cache, with the node gone.
    write_node("grx/caps", nullptr, 0);
    int32_t again = 0;
    if (display_pp_get_hw_revision(&again) != 0 || again != rev) fail("cached revision");
    if (display_pp_get_max_mixer_width(&width) != 0) fail("cached width");
  } else if (without_descriptor_left([&] { return display_pp_get_max_mixer_width(&width); }) !=
             -1) {
    fail("width getter succeeded on a node the revision getter rejected");
  }
  return 0;
}

// SPDX-License-Identifier: Apache-2.0
// The right split query on arbitrary split node contents, with a revision that reads the node:
// the answer is 0 or 1, and nothing stays open.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "display_pp.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dpp::fuzz;
  static const bool filled = [] {
    sysfs_root();
    const char caps[] = "hw_rev=268632064\nmax_mixer_width=2560\n";
    write_node("grx/caps", reinterpret_cast<const uint8_t*>(caps), std::strlen(caps));
    int32_t rev = 0;
    return display_pp_get_hw_revision(&rev) == 0;
  }();
  if (!filled) fail("fixture revision");
  write_node("kvx_fb_split", data, size);
  const int32_t result = without_descriptor_left([] { return display_pp_has_right_split(); });
  if (result != 0 && result != 1) fail("split result");
  return 0;
}

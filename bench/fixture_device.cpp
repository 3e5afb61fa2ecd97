// SPDX-License-Identifier: Apache-2.0
#include "bench/fixture_device.h"

#include <cstdint>
#include <cstdlib>

#include "display_pp.h"
#include "example_device.h"

namespace dpp::bench {

void fill_cache() {
  static tool::ExampleDevice device;
  int32_t rev = 0;
  if (!device.ok() || display_pp_get_hw_revision(&rev) != 0) std::abort();
}

}  // namespace dpp::bench

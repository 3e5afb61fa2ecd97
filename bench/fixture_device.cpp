// SPDX-License-Identifier: Apache-2.0
#include "bench/fixture_device.h"

#include <cstdint>
#include <cstdlib>

#include "display_pp.h"
#include "display_pp/host_properties.h"
#include "scratch_device.h"

namespace dpp::bench {
namespace {

// The example device's nodes, and its build properties in the installed host store, which
// answers property_get as plainly as the platform's store does: the figures are the library's,
// not an emulation layer's.
emulation::ScratchDevice& fixture_device() {
  static emulation::ScratchDevice device("display_pp_bench");
  if (!device.ok() || !device.write_example()) std::abort();
  for (const auto& [key, value] : emulation::example_build_props()) {
    if (property_set(key.c_str(), value.c_str()) != 0) std::abort();
  }
  device.use();
  return device;
}

}  // namespace

void fill_cache() {
  static emulation::ScratchDevice& device = fixture_device();
  (void)device;
  int32_t rev = 0;
  if (display_pp_get_hw_revision(&rev) != 0) std::abort();
}

}  // namespace dpp::bench

// SPDX-License-Identifier: Apache-2.0
#include "example_device.h"

#include <string>

#include "device.h"

namespace dpp::tool {

ExampleDevice::ExampleDevice() : device_("display-pp-device") {
  if (!device_.ok() || !device_.write_example()) return;
  for (const auto& [key, value] : emulation::example_build_props()) {
    // A failure here is the example's own build.prop broken: no device then.
    std::string line = key;
    line += '=';
    line += value;
    if (!set_build_props(line, "the example device's build.prop").empty()) return;
  }
  device_.use();
  ok_ = true;
}

}  // namespace dpp::tool

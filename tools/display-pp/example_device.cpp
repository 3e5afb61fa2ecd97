// SPDX-License-Identifier: Apache-2.0
#include "example_device.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "device.h"
#include "output.h"
#include "scratch_dir.h"
#include "scratch_guard.h"

namespace dpp::tool {

ExampleDevice::ExampleDevice() : device_("display-pp-device") {
  if (device_.ok()) remove_on_signal(device_.path());
  window_.release();
  if (!device_.ok() || !device_.write_example()) {
    error_number_ = errno;
    return;
  }
  // A failure here is the example's own build.prop broken: no device then.
  if (!set_example_build_props().empty()) {
    error_number_ = EINVAL;
    return;
  }
  device_.use();
  ok_ = true;
}

void ExampleDevice::explain_failure() const {
  // Nothing is left to tell when standard error itself can't be written.
  (void)std::fprintf(stderr, "display-pp: cannot make a scratch device folder in %s: %s\n",
                     scratch::base_dir().c_str(), system_error_text(error_number_).c_str());
}

}  // namespace dpp::tool

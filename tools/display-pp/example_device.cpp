// SPDX-License-Identifier: Apache-2.0
#include "example_device.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "device.h"
#include "example_device_data.h"
#include "platform/internal.h"
#include "scratch_dir.h"

namespace dpp::tool {

ExampleDevice::ExampleDevice() {
  root_ = scratch::make_dir("display-pp-device");
  if (root_.empty()) return;
  ::mkdir((root_ + "/grx").c_str(), 0755);
  std::ofstream(root_ + "/grx/caps") << example::kCapsNode;
  std::ofstream(root_ + "/kvx_fb_split") << example::kSplitNode;
  if (!set_build_props(example::kBuildProp, "the example device's build.prop").empty()) {
    root_.clear();  // the example's own build.prop is broken: no device
    return;
  }
  dpp_internal_set_sysfs_root(root_.c_str());
}

ExampleDevice::~ExampleDevice() {
  if (!root_.empty()) remove_device_folder(root_);
}

}  // namespace dpp::tool

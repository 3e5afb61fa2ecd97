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
  if (root_.empty()) return;
  dpp_internal_set_sysfs_root(nullptr);
  // Best effort: a scratch folder left behind is harmless, and a destructor can't report it.
  (void)std::remove((root_ + "/grx/caps").c_str());
  (void)std::remove((root_ + "/grx").c_str());
  (void)std::remove((root_ + "/kvx_fb_split").c_str());
  (void)std::remove(root_.c_str());
}

}  // namespace dpp::tool

// SPDX-License-Identifier: Apache-2.0
#include "bench/fixture_device.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "display_pp.h"
#include "example_device_data.h"
#include "host_properties.h"
#include "platform/internal.h"
#include "scratch_dir.h"

namespace dpp::bench {
namespace {

// The example device's nodes in a scratch folder, and its build properties in the host store,
// which answers property_get as plainly as the platform's store does: the figures are the
// library's, not an emulation layer's.
struct FixtureDevice {
  FixtureDevice() {
    root = scratch::make_dir("display_pp_bench");
    if (root.empty()) std::abort();
    ::mkdir((root + "/grx").c_str(), 0755);
    std::ofstream(root + "/grx/caps") << example::kCapsNode;
    std::ofstream(root + "/kvx_fb_split") << example::kSplitNode;
    std::istringstream props(example::kBuildProp);
    for (std::string line; std::getline(props, line);) {
      const size_t equals = line.find('=');
      if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
      if (property_set(line.substr(0, equals).c_str(), line.substr(equals + 1).c_str()) != 0) {
        std::abort();
      }
    }
    dpp_internal_set_sysfs_root(root.c_str());
  }
  ~FixtureDevice() {
    dpp_internal_set_sysfs_root(nullptr);
    std::remove((root + "/grx/caps").c_str());
    std::remove((root + "/grx").c_str());
    std::remove((root + "/kvx_fb_split").c_str());
    std::remove(root.c_str());
  }
  std::string root;
};

}  // namespace

void fill_cache() {
  static FixtureDevice device;
  int32_t rev = 0;
  if (display_pp_get_hw_revision(&rev) != 0) std::abort();
}

}  // namespace dpp::bench

#include "example_device.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "host_properties.h"
#include "platform/internal.h"
#include "scratch_dir.h"

namespace dpp::tool {

ExampleDevice::ExampleDevice() {
  root_ = scratch::make_dir("display-pp-device");
  if (root_.empty()) return;
  ::mkdir((root_ + "/grx").c_str(), 0755);
  std::ofstream(root_ + "/grx/caps") << "hw_rev=268632064\nmax_mixer_width=2560\n";
  std::ofstream(root_ + "/kvx_fb_split") << "0 1080\n";
  property_set("ro.belvarin.cabl", "2");
  property_set("ro.belvarin.display.paneltype", "1");
  property_set("ro.belvarin.svi", "1");
  property_set("ro.belv.ad", "1");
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

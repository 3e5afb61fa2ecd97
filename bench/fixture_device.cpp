#include "bench/fixture_device.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "display_pp.h"
#include "host_properties.h"
#include "platform/internal.h"

namespace dpp::bench {
namespace {

void write_file(const std::string& path, const char* content) {
  std::ofstream(path, std::ios::trunc) << content;
}

}  // namespace

FixtureDevice& FixtureDevice::instance() {
  static FixtureDevice device;
  return device;
}

FixtureDevice::FixtureDevice() {
  char pattern[] = "/tmp/display_pp_bench.XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  root_ = pattern;
  ::mkdir((root_ + "/grx").c_str(), 0755);
  write_file(root_ + "/grx/caps", "hw_rev=268632064\nmax_mixer_width=2560\n");
  write_file(root_ + "/kvx_fb_split", "0 1080\n");
  property_set("ro.belvarin.cabl", "2");
  property_set("ro.belvarin.display.paneltype", "1");
  property_set("ro.belvarin.svi", "1");
  property_set("ro.belv.ad", "1");
  dpp_internal_set_sysfs_root(root_.c_str());
}

FixtureDevice::~FixtureDevice() {
  dpp_internal_set_sysfs_root(nullptr);
  std::remove((root_ + "/grx/caps").c_str());
  std::remove((root_ + "/grx").c_str());
  std::remove((root_ + "/kvx_fb_split").c_str());
  std::remove(root_.c_str());
}

void FixtureDevice::fill_cache() {
  int32_t rev = 0;
  if (display_pp_get_hw_revision(&rev) != 0) std::abort();
}

}  // namespace dpp::bench

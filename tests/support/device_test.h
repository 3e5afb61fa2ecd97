// SPDX-License-Identifier: Apache-2.0
// A fixture that stands up a fake device for one test: an empty capability cache, a sysfs root
// in a scratch folder, an empty host property store and a log capture. It checks on the way out
// that the test left no file descriptor open.
#ifndef DISPLAY_PP_TESTS_SUPPORT_DEVICE_TEST_H_
#define DISPLAY_PP_TESTS_SUPPORT_DEVICE_TEST_H_

#include "support/gtest.h"

#include <string>
#include <vector>

#include "scratch_device.h"
#include "support/log_lines.h"

namespace dpp::testing {

using emulation::kCapsNode;
using emulation::kSplitNode;

// Names a parameterised case after the `name` field of its row.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& row) const {
    return row.param.name;
  }
};

// The example device's revision and mixer width, as the lines of its capability node state them
// (read here by hand, not by the library, so that a test compares the library with the node).
int32_t example_revision();
int32_t example_width();

// The number of descriptors this process has open.
int open_descriptor_count();

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void write_caps(const std::string& content) { ASSERT_TRUE(sysfs_.write(kCapsNode, content)); }
  void write_split(const std::string& content) { ASSERT_TRUE(sysfs_.write(kSplitNode, content)); }
  // A node that holds "hw_rev=<rev>" and nothing else.
  void write_caps_revision(int32_t rev);
  // A fresh device with this revision: the cache emptied and the node rewritten.
  void use_revision(int32_t rev);
  // The example device of examples/devices/rev-10030000-split: its two nodes and its build
  // properties.
  void use_example_device();
  void set_property(const std::string& key, const std::string& value);

  // The lines logged since the last call (or since SetUp).
  std::vector<LogLine> logged() { return log_.take(); }

  emulation::ScratchDevice sysfs_{"display_pp"};
  LogCapture log_;

 private:
  int descriptors_at_start_ = 0;
};

}  // namespace dpp::testing

#endif  // DISPLAY_PP_TESTS_SUPPORT_DEVICE_TEST_H_

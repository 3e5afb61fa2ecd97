// SPDX-License-Identifier: Apache-2.0
#include "support/device_test.h"

#include <dirent.h>

#include <cstdlib>
#include <sstream>

#include "private/display_pp_testing.h"
#include "private/host_properties_testing.h"

namespace dpp::testing {

namespace {

// The number after "KEY=" on the example node's line for KEY; 0 when there is none.
int32_t example_caps_value(const std::string& key) {
  std::istringstream node(emulation::example_caps_node());
  for (std::string line; std::getline(node, line);) {
    if (line.rfind(key + "=", 0) == 0) {
      return static_cast<int32_t>(std::strtol(line.c_str() + key.size() + 1, nullptr, 10));
    }
  }
  return 0;
}

}  // namespace

int32_t example_revision() { return example_caps_value("hw_rev"); }
int32_t example_width() { return example_caps_value("max_mixer_width"); }

// Counts directory entries, so ".", ".." and the descriptor opendir itself holds are included:
// with 0, 1 and 2 open it returns 6. The surplus is the same on each call, so compare two results
// rather than reading one alone. Returns -1 if the folder can't be opened.
int open_descriptor_count() {
  DIR* dir = ::opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  int count = 0;
  while (::readdir(dir) != nullptr) ++count;
  ::closedir(dir);
  return count;
}

void DeviceTest::SetUp() {
  ASSERT_TRUE(sysfs_.ok()) << "no scratch folder for the fake device";
  display_pp_testing_reset_caps_cache();
  display_pp_testing_fail_line_buffer_allocations(0);
  sysfs_.use();
  host_property_clear();
  // Answers of "unset" or "empty" leave garbage in the value buffer, as nothing promises
  // otherwise: a reader that looks at the buffer after them fails the tests.
  host_property_scribble_empty_answers(1);
  log_.take();
  // Taken last, so that whatever the setup itself leaves open belongs to the baseline.
  descriptors_at_start_ = open_descriptor_count();
}

// The hooks, cache and properties outlive the fixture object, so they are reset here for the next
// test in the process.
void DeviceTest::TearDown() {
  EXPECT_EQ(open_descriptor_count(), descriptors_at_start_) << "a descriptor was left open";
  display_pp_testing_set_sysfs_root(nullptr);
  display_pp_testing_fail_line_buffer_allocations(0);
  display_pp_testing_fail_line_buffer_enlargements(0);
  display_pp_testing_fail_node_opens(0, 0);
  display_pp_testing_shape_node_reads(0, 0, 0);
  display_pp_testing_set_property_reader(nullptr);
  display_pp_testing_reset_caps_cache();
  host_property_scribble_empty_answers(0);
  host_property_clear();
}

void DeviceTest::write_caps_revision(int32_t rev) {
  write_caps("hw_rev=" + std::to_string(rev) + "\n");
}

// A revision already cached would be returned in place of the new node's.
void DeviceTest::use_revision(int32_t rev) {
  display_pp_testing_reset_caps_cache();
  write_caps_revision(rev);
}

// A failed ASSERT returns from this helper only; the calling test runs on.
void DeviceTest::use_example_device() {
  ASSERT_TRUE(sysfs_.write_example());
  for (const auto& [key, value] : emulation::example_build_props()) set_property(key, value);
}

void DeviceTest::set_property(const std::string& key, const std::string& value) {
  ASSERT_EQ(property_set(key.c_str(), value.c_str()), 0) << key;
}

}  // namespace dpp::testing

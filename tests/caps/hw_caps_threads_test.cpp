// SPDX-License-Identifier: Apache-2.0
// Many threads meeting an empty capability cache: every one must get the node's values, never
// the default width placeholder of a read still under way.
#include "support/gtest.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "display_pp.h"
#include "private/display_pp_testing.h"
#include "support/device_test.h"
#include "support/threads.h"

namespace dpp::testing {
namespace {

using CapabilityCacheThreads = DeviceTest;

TEST_F(CapabilityCacheThreads, EveryThreadSeesTheNodesValues) {
  constexpr int kThreads = 16;
  constexpr int kRounds = 50;
  use_example_device();
  const int32_t want_rev = example_revision();
  const int32_t want_width = example_width();

  for (int round = 0; round < kRounds; ++round) {
    display_pp_testing_reset_caps_cache();
    const int wrong = run_together(kThreads, [want_rev, want_width](int t) {
      int32_t rev = 0;
      int32_t width = 0;
      int errors = 0;
      // Half the threads ask for the width first, so both getters race on the empty cache.
      const bool width_first = (t % 2) == 0;
      if (width_first && display_pp_get_max_mixer_width(&width) != 0) ++errors;
      if (display_pp_get_hw_revision(&rev) != 0 || rev != want_rev) ++errors;
      if (!width_first && display_pp_get_max_mixer_width(&width) != 0) ++errors;
      if (width != want_width) ++errors;
      return errors;
    });
    ASSERT_EQ(wrong, 0) << "round " << round;
  }
  EXPECT_EQ(logged(), std::vector<LogLine>{});
}

// The first read to reach the scan hook waits there until the test lets it go; every later read
// passes straight through.
std::atomic<int> g_reads_at_hook{0};
std::atomic<bool> g_release_first{false};

void hold_first_read() {
  if (g_reads_at_hook.fetch_add(1) != 0) return;
  while (!g_release_first.load()) std::this_thread::yield();
}

// A read that began on one node and finishes after another read has published a second node's
// answer: the driver reloaded, or the node was replaced, while the first reads were under way.
struct SlowRead {
  const char* name;
  const char* slow_node;  // what the held read scanned
  int32_t slow_result;    // what its getter answers once it has finished
  bool read_fails;        // its first read(2) fails: it stops before the node's end
};

class SlowFirstRead : public DeviceTest, public ::testing::WithParamInterface<SlowRead> {
 protected:
  void TearDown() override {
    display_pp_testing_set_caps_scan_hook(nullptr);
    DeviceTest::TearDown();
  }
};

TEST_P(SlowFirstRead, ChangesNothingThatWasHandedOut) {
  g_reads_at_hook = 0;
  g_release_first = false;
  display_pp_testing_set_caps_scan_hook(hold_first_read);
  write_caps(GetParam().slow_node);
  if (GetParam().read_fails) display_pp_testing_shape_node_reads(0, 1, EIO);

  int32_t slow_rev = -7;
  int32_t slow_result = 0;
  std::thread slow([&] { slow_result = display_pp_get_hw_revision(&slow_rev); });
  while (g_reads_at_hook.load() == 0) std::this_thread::yield();

  write_caps("hw_rev=600\nmax_mixer_width=1600\n");
  int32_t rev = 0;
  int32_t width = 0;
  ASSERT_EQ(display_pp_get_hw_revision(&rev), 0);
  ASSERT_EQ(display_pp_get_max_mixer_width(&width), 0);
  EXPECT_EQ(rev, 600);
  EXPECT_EQ(width, 1600);

  g_release_first = true;
  slow.join();
  // The slow read stored nothing: the cache was filled while it ran, so its getter answers
  // from the cache like any other call.
  EXPECT_EQ(slow_result, GetParam().slow_result);
  EXPECT_EQ(slow_rev, 600);
  ASSERT_EQ(display_pp_get_hw_revision(&rev), 0);
  ASSERT_EQ(display_pp_get_max_mixer_width(&width), 0);
  EXPECT_EQ(rev, 600);
  EXPECT_EQ(width, 1600);
  logged();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Reads, SlowFirstRead, ::testing::Values(
    SlowRead{"another_revision", "hw_rev=599\nmax_mixer_width=1599\n", 0, false},
    SlowRead{"a_revision_without_width", "hw_rev=599\n", 0, false},
    // A width before any revision fails the read but is kept while the cache is empty; here the
    // cache is filled by the time it would be stored.
    SlowRead{"a_failing_read_with_a_width", "max_mixer_width=1599\nhw_rev=599\n", 0, false},
    // A read that stopped at a read error stores nothing, and its getter answers from the cache
    // another read filled meanwhile.
    SlowRead{"a_read_that_stopped_at_an_error", "hw_rev=599\nmax_mixer_width=1599\n", 0, true}),
    CaseName{});
// clang-format on

}  // namespace
}  // namespace dpp::testing

// SPDX-License-Identifier: Apache-2.0
// Many threads meeting an empty capability cache: every one must get the node's values, never
// the default width placeholder of a read still under way.
#include "support/gtest.h"

#include <vector>

#include "display_pp.h"
#include "display_pp_testing.h"
#include "support/device_test.h"
#include "support/threads.h"

namespace dpp::testing {
namespace {

using CapabilityCacheThreads = DeviceTest;

TEST_F(CapabilityCacheThreads, EveryThreadSeesTheNodesValues) {
  constexpr int kThreads = 16;
  constexpr int kRounds = 50;
  write_caps("vendor=x\nhw_rev=268632064\nmax_mixer_width=2560\n");

  for (int round = 0; round < kRounds; ++round) {
    display_pp_testing_reset_caps_cache();
    const int wrong = run_together(kThreads, [](int t) {
      int32_t rev = 0;
      int32_t width = 0;
      int errors = 0;
      // Half the threads ask for the width first, so both getters race on the empty cache.
      const bool width_first = (t % 2) == 0;
      if (width_first && display_pp_get_max_mixer_width(&width) != 0) ++errors;
      if (display_pp_get_hw_revision(&rev) != 0 || rev != 268632064) ++errors;
      if (!width_first && display_pp_get_max_mixer_width(&width) != 0) ++errors;
      if (width != 2560) ++errors;
      return errors;
    });
    ASSERT_EQ(wrong, 0) << "round " << round;
  }
  EXPECT_EQ(logged(), std::vector<LogLine>{});
}

}  // namespace
}  // namespace dpp::testing

// SPDX-License-Identifier: Apache-2.0
// Many threads calling every export at once, for a bounded number of rounds, against fixture
// nodes and properties: each answer must be what a single thread gets, on an empty cache (the
// threads race to fill it) and on a filled one.
#include "support/gtest.h"

#include <cstring>
#include <vector>

#include "display_pp.h"
#include "display_pp_testing.h"
#include "support/device_test.h"
#include "support/records.h"
#include "support/threads.h"

namespace dpp::testing {
namespace {

// Everything one round of calls answers.
struct Answers {
  int32_t rev, rev_result, width, width_result, split, cabl, foss, svi, ad, pa_v2;
  pa_glb_native_params glb_max, glb_min, v1_native, v1_decoded, v2_native, v2_decoded;
  pa_ker_params v1;
  pa_v2_ker_params v2;
  pa_mem_native_params mem_max, mem_min, mem_native, mem_decoded;
  uint32_t v1_bits;
  int32_t results;  // sum of the conversions' results

  bool operator==(const Answers& other) const {
    return std::memcmp(this, &other, sizeof(*this)) == 0;
  }
};

Answers one_round(int32_t seed) {
  Answers a;
  std::memset(&a, 0, sizeof(a));
  a.rev_result = display_pp_get_hw_revision(&a.rev);
  a.width_result = display_pp_get_max_mixer_width(&a.width);
  a.split = display_pp_has_right_split();
  a.cabl = display_pp_cabl_supported();
  a.foss = display_pp_foss_supported();
  a.svi = display_pp_svi_supported();
  a.ad = display_pp_ad_supported();
  a.pa_v2 = display_pp_pa_v2_supported();
  a.results += display_pp_get_global_native_range(&a.glb_max, &a.glb_min);
  a.results += display_pp_get_mem_native_range(&a.mem_max, &a.mem_min);

  const pa_glb_native_params current{seed % 50, -seed % 60, seed % 70, seed % 80, seed % 90};
  a.v1_native = {seed % 400 - 200, seed % 200 - 100, 150 - seed % 300, seed % 250, seed % 120};
  a.v1_bits = static_cast<uint32_t>(seed) & 0x3F;
  a.results += display_pp_pa_glb_native_to_ker_params(&a.v1, &a.v1_native, &current, &a.v1_bits);
  a.results += display_pp_pa_glb_ker_to_native_params(&a.v1, &a.v1_decoded);

  a.v2_native = a.v1_native;
  a.results += display_pp_pa_v2_glb_native_to_ker_params(&a.v2, &a.v2_native, &current,
                                                         static_cast<uint32_t>(seed) & 0x3F);
  a.results += display_pp_pa_v2_glb_ker_to_native_params(&a.v2, &a.v2_decoded);
  a.v2.sky.hue_adjust = 5 + static_cast<uint32_t>(seed) % 2000;
  a.mem_native = {seed % 100 - 50, seed % 220 - 110, 110 - seed % 220};
  a.results += display_pp_pa_mem_native_to_ker_params(&a.v2, &a.mem_native, PA_NATIVE_MEM_SKY);
  a.results += display_pp_pa_mem_ker_to_native_params(reinterpret_cast<uint32_t*>(&a.v2), 10,
                                                      &a.mem_decoded);
  return a;
}

class AllExportsStress : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    use_example_device();
  }

  // Runs kThreads threads of kRounds rounds each; returns how many answers differed from the
  // single-threaded reference.
  int race(const std::vector<Answers>& reference) {
    constexpr int kThreads = 12;
    return run_together(kThreads, [&reference](int t) {
      int wrong = 0;
      for (size_t round = 0; round < reference.size(); ++round) {
        // Each thread walks the rounds from a different start.
        const size_t i = (round + static_cast<size_t>(t) * 7) % reference.size();
        if (!(one_round(static_cast<int32_t>(i)) == reference[i])) ++wrong;
      }
      return wrong;
    });
  }
};

TEST_F(AllExportsStress, EveryThreadGetsTheSingleThreadedAnswers) {
  constexpr int kRounds = 200;
  std::vector<Answers> reference;
  for (int32_t i = 0; i < kRounds; ++i) reference.push_back(one_round(i));
  ASSERT_EQ(reference[0].rev, 268632064);
  ASSERT_EQ(reference[0].width, 2560);
  ASSERT_EQ(reference[0].split, 1);
  ASSERT_EQ(reference[0].ad, 1);
  ASSERT_EQ(reference[0].svi, 0);
  ASSERT_EQ(reference[0].foss, 1);
  ASSERT_EQ(reference[0].results, 0);

  EXPECT_EQ(race(reference), 0) << "filled cache";
  for (int attempt = 0; attempt < 5; ++attempt) {
    display_pp_testing_reset_caps_cache();
    EXPECT_EQ(race(reference), 0) << "empty cache, attempt " << attempt;
  }
  EXPECT_EQ(logged(), std::vector<LogLine>{});
}

}  // namespace
}  // namespace dpp::testing

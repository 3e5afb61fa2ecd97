// SPDX-License-Identifier: Apache-2.0
// Many threads calling every export at once, for a bounded number of rounds, against fixture
// nodes and properties: each answer must be what a single thread gets, on an empty cache (the
// threads race to fill it) and on a filled one.
#include "support/gtest.h"

#include <stdio.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "display_pp.h"
#include "private/display_pp_testing.h"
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

// The node replaced by rename, whole file by whole file, while threads race to fill an empty
// cache: a driver reloaded or a panel hot-plugged during the first reads. Each node holds
// revision N and width N + 1000, far apart behind a megabyte of other lines, so that reads are
// slow and overlap. Once a thread has been handed a revision, it and the width must never change
// again, and the width must always be the one read with that revision.
TEST_F(AllExportsStress, AnswersNeverChangeWhileTheNodeIsSwapped) {
  constexpr int kReaders = 12;
  constexpr int kRounds = 100;
  constexpr int kCallsPerReader = 6;
  std::string filler;
  while (filler.size() < (1u << 20)) filler += "vendor_panel_timing=0123456789abcdef0123456789\n";
  const std::string node = sysfs_.path() + "/" + kCapsNode;
  const std::string next = node + ".next";
  int32_t n = 500;
  const auto swap_in = [&] {
    ++n;
    const std::string text = "hw_rev=" + std::to_string(n) + "\n" + filler +
                             "max_mixer_width=" + std::to_string(n + 1000) + "\n";
    FILE* f = fopen(next.c_str(), "wb");
    if (f == nullptr) return false;
    const bool written = fwrite(text.data(), 1, text.size(), f) == text.size();
    return fclose(f) == 0 && written && rename(next.c_str(), node.c_str()) == 0;
  };

  int changed = 0;
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_TRUE(swap_in());
    display_pp_testing_reset_caps_cache();
    std::atomic<int> readers_left{kReaders};
    std::atomic<bool> swap_failed{false};
    changed += run_together(kReaders + 1, [&](int t) {
      if (t == kReaders) {  // the swapper, until every reader is done
        while (readers_left.load() > 0) {
          if (!swap_in()) swap_failed = true;
        }
        return 0;
      }
      int wrong = 0;
      int32_t first_rev = 0;
      int32_t first_width = 0;
      for (int call = 0; call < kCallsPerReader; ++call) {
        const Answers a = one_round(call + t);
        if (a.rev_result != 0 || a.width_result != 0) continue;
        if (a.width != a.rev + 1000) ++wrong;  // a width from another read than the revision
        if (first_rev == 0) {
          first_rev = a.rev;
          first_width = a.width;
        } else if (a.rev != first_rev || a.width != first_width) {
          ++wrong;
        }
      }
      readers_left.fetch_sub(1);
      return wrong;
    });
    ASSERT_FALSE(swap_failed.load());
  }
  EXPECT_EQ(changed, 0) << "answers that changed after a revision was handed out";
  logged();
}

}  // namespace
}  // namespace dpp::testing

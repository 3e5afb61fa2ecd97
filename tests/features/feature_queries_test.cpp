// SPDX-License-Identifier: Apache-2.0
// Feature queries: build properties through the host property store, the revision through a
// fixture capability node.
#include "support/gtest.h"

#include <string.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "display_pp.h"
#include "private/display_pp_testing.h"
#include "private/host_properties_testing.h"
#include "support/device_test.h"
#include "support/node_messages.h"

namespace dpp::testing {
namespace {

constexpr const char kCabl[] = DISPLAY_PP_PROPERTY_CABL;
constexpr const char kPanelType[] = DISPLAY_PP_PROPERTY_PANEL_TYPE;
constexpr const char kSvi[] = DISPLAY_PP_PROPERTY_SVI;
constexpr const char kAd[] = DISPLAY_PP_PROPERTY_AD;
// The longest value the store keeps, its terminating zero aside.
constexpr size_t kLongestValue = HOST_PROPERTY_VALUE_MAX - 1;

using caps_log::kOpenFailed;
using caps_log::kRevisionFailed;

using Property = std::optional<std::string>;  // nullopt: unset

class FeatureQueries : public DeviceTest {
 protected:
  void set(const char* key, const Property& value) {
    if (value) set_property(key, *value);
  }
};

TEST_F(FeatureQueries, CablReturnsThePropertysNumber) {
  const struct {
    Property value;
    int32_t level;
    // clang-format off
  } cases[] = {
      // How the value reads as a number is decimal_text_test's; these are the query's own.
      {std::nullopt, 0}, {"", 0}, {"2", 2}, {"abc", 0}, {"-1", -1}, {"1", 1}, {"3", 3},
      // The longest value the store hands out: read within the buffer.
      {std::string(kLongestValue, '9'), INT32_MAX},
      {"3" + std::string(kLongestValue - 1, 'x'), 3},
      // Every digit counts at its place, up to where the answer saturates at 32 bits.
      {"12", 12}, {"1073741824", 1073741824}, {"2000000000", 2000000000},
      {"-1073741825", -1073741825}, {"2147483647", INT32_MAX}, {"2147483648", INT32_MAX},
      {"-2147483648", INT32_MIN}, {"-2147483649", INT32_MIN},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.value_or("<unset>"));
    host_property_clear();
    set(kCabl, c.value);
    EXPECT_EQ(display_pp_cabl_supported(), c.level);
  }
  // No node exists: had any call read it, its failure would have been logged.
  EXPECT_EQ(logged(), std::vector<LogLine>{});
}

// A store that fills the whole buffer without a terminator, and reports every byte of it: the
// query reads all but the last of them, never past the buffer.
TEST_F(FeatureQueries, UnterminatedValueIsReadWithinTheBuffer) {
  display_pp_testing_set_property_reader([](const char*, char* value, const char*) {
    memset(value, '7', HOST_PROPERTY_VALUE_MAX);
    return HOST_PROPERTY_VALUE_MAX;
  });
  EXPECT_EQ(display_pp_cabl_supported(), INT32_MAX);
  display_pp_testing_set_property_reader([](const char*, char* value, const char*) {
    memset(value, ' ', HOST_PROPERTY_VALUE_MAX);
    value[HOST_PROPERTY_VALUE_MAX - 2] = '5';
    return HOST_PROPERTY_VALUE_MAX;
  });
  EXPECT_EQ(display_pp_cabl_supported(), 5);
}

TEST_F(FeatureQueries, FossNeedsCablLevelTwoAndPanelTypeOne) {
  const struct {
    Property cabl;
    Property panel;
    int32_t foss;
    int panel_reads;
    // clang-format off
  } cases[] = {
      {"2", "1", 1, 1},           {"02x", "+1", 1, 1}, {"2", "0", 0, 1},
      {"2", "2", 0, 1},           {"2", "-1", 0, 1},  {"2", "abc", 0, 1},
      {"2", "", 0, 1},            {"2", std::nullopt, 0, 1},
      {std::nullopt, "1", 0, 0},  {"", "1", 0, 0},    {"1", "1", 0, 0},
      {"3", "1", 0, 0},           {"-1", "1", 0, 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cabl.value_or("<unset>") + " / " + c.panel.value_or("<unset>"));
    host_property_clear();
    set(kCabl, c.cabl);
    set(kPanelType, c.panel);
    EXPECT_EQ(display_pp_foss_supported(), c.foss);
    EXPECT_EQ(host_property_reads(kCabl), 1);
    EXPECT_EQ(host_property_reads(kPanelType), c.panel_reads);
  }
  EXPECT_EQ(logged(), std::vector<LogLine>{});
}

TEST_F(FeatureQueries, PropertiesAreReadAfreshOnEveryCall) {
  set_property(kCabl, "2");
  set_property(kPanelType, "1");
  EXPECT_EQ(display_pp_foss_supported(), 1);
  set_property(kPanelType, "0");
  EXPECT_EQ(display_pp_foss_supported(), 0);
  set_property(kCabl, "5");
  EXPECT_EQ(display_pp_cabl_supported(), 5);
}

// The published tables, written out here as the driver documentation gives them.
const int32_t kSviTable[] = {0x131,      0x10000000, 0x10010000, 0x10010001,
                             0x10010002, 0x10020000, 0x10060000, 0x100C0000};
const int32_t kAdTable[] = {0x10020001, 0x10030000, 0x10030001, 0x10050000,
                            0x10080000, 0x10090000, 0x100A0000};

bool listed(const int32_t* begin, const int32_t* end, int32_t rev) {
  return std::find(begin, end, rev) != end;
}

TEST_F(FeatureQueries, SviAndAdMatchWholeRevisionsOnly) {
  set_property(kSvi, "1");
  set_property(kAd, "7");  // how much above 0 makes no difference
  // Every revision listed here and both its neighbours, and every revision of the usual shapes:
  // a revision added to or dropped from the library's lists answers against the published ones.
  std::vector<int32_t> revisions = {0x10040000, 0x10070000, 0x10010003, 0x10030002, 0x7FFFFFFF, -1};
  const auto probe_around = [&](const auto& table) {
    for (const int32_t rev : table) revisions.insert(revisions.end(), {rev - 1, rev, rev + 1});
  };
  probe_around(kSviTable);
  probe_around(kAdTable);
  // Every revision of the shapes the hardware uses (major.minor.step, and the early three-digit
  // ones), so that a revision added to the library's lists is met without looking at them.
  for (int32_t minor = 0; minor < 0x20; ++minor) {
    for (int32_t step = 0; step < 4; ++step) revisions.push_back(0x10000000 | minor << 16 | step);
  }
  for (int32_t early = 0x100; early < 0x140; ++early) revisions.push_back(early);
  for (const int32_t rev : revisions) {
    SCOPED_TRACE(::testing::Message() << std::hex << "revision 0x" << rev);
    use_revision(rev);
    const bool svi = listed(std::begin(kSviTable), std::end(kSviTable), rev);
    const bool ad = listed(std::begin(kAdTable), std::end(kAdTable), rev);
    EXPECT_FALSE(svi && ad) << "the tables share no revision";
    EXPECT_EQ(display_pp_svi_supported(), svi ? 1 : 0);
    EXPECT_EQ(display_pp_ad_supported(), ad ? 1 : 0);
  }
  EXPECT_EQ(logged(), std::vector<LogLine>{});
}

TEST_F(FeatureQueries, SviAndAdWithoutRequestNeverAskTheHardware) {
  // No capability node: a revision lookup would log its failure.
  const struct {
    Property value;
    std::vector<LogLine> svi_logs;
    std::vector<LogLine> ad_logs;
    // clang-format off
  } cases[] = {
      {std::nullopt, {}, {}},
      {"", {}, {}},
      {"0", {}, {}},
      {"abc", {}, {}},
      {"-2",
       {error_line("display_pp_svi_supported: Error reading SVI build property, ret=-2")},
       {error_line("display_pp_ad_supported: Error reading AD build property, ret=-2")}},
      {"-99999999999",
       {error_line("display_pp_svi_supported: Error reading SVI build property, "
                   "ret=-2147483648")},
       {error_line("display_pp_ad_supported: Error reading AD build property, "
                   "ret=-2147483648")}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.value_or("<unset>"));
    host_property_clear();
    set(kSvi, c.value);
    set(kAd, c.value);
    EXPECT_EQ(display_pp_svi_supported(), 0);
    EXPECT_EQ(logged(), c.svi_logs);
    EXPECT_EQ(display_pp_ad_supported(), 0);
    EXPECT_EQ(logged(), c.ad_logs);
  }
}

TEST_F(FeatureQueries, UnreadableRevisionIsLoggedAndRetried) {
  set_property(kSvi, "1");
  set_property(kAd, "1");
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(display_pp_svi_supported(), 0);
    EXPECT_EQ(logged(),
              (std::vector<LogLine>{kOpenFailed, kRevisionFailed,
                                    error_line("display_pp_svi_supported: Checking GRXS HW "
                                               "version failed")}));
    EXPECT_EQ(display_pp_ad_supported(), 0);
    EXPECT_EQ(logged(),
              (std::vector<LogLine>{kOpenFailed, kRevisionFailed,
                                    error_line("display_pp_ad_supported: Checking GRXS HW "
                                               "version failed")}));
  }
  write_caps("hw_rev=0\n");
  EXPECT_EQ(display_pp_svi_supported(), 0);
  EXPECT_EQ(logged(),
            (std::vector<LogLine>{kRevisionFailed,
                                  error_line("display_pp_svi_supported: Checking GRXS HW version "
                                             "failed")}));
  write_caps_revision(305);
  EXPECT_EQ(display_pp_svi_supported(), 1);
  EXPECT_EQ(logged(), std::vector<LogLine>{});
}

TEST_F(FeatureQueries, PaV2FollowsTheRevisionAlone) {
  const struct {
    int32_t rev;
    int32_t supported;
    // clang-format off
  } cases[] = {
      {0x1002FFFF, 0}, {0x10030000, 1}, {0x10020001, 0}, {305, 0},
      {0x7FFFFFFF, 1}, {-1, 0},         {INT32_MIN, 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rev);
    use_revision(c.rev);
    EXPECT_EQ(display_pp_pa_v2_supported(), c.supported);
    // Any non-zero revision, negative ones too, is cached: the node is not read again.
    sysfs_.remove(kCapsNode);
    EXPECT_EQ(display_pp_pa_v2_supported(), c.supported);
  }
  for (const char* key : {kCabl, kPanelType, kSvi, kAd}) EXPECT_EQ(host_property_reads(key), 0);
  EXPECT_EQ(logged(), std::vector<LogLine>{});
}

TEST_F(FeatureQueries, PaV2ReportsAnUnreadableRevision) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(display_pp_pa_v2_supported(), -1);
    EXPECT_EQ(logged(), (std::vector<LogLine>{kOpenFailed, kRevisionFailed}));
  }
}

}  // namespace
}  // namespace dpp::testing

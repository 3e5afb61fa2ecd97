// SPDX-License-Identifier: Apache-2.0
// How the feature queries read a build property, as the testing archive hands it out: the one
// reading both the SVI and AD answers and the tool's grounds stand on.
#include "support/gtest.h"

#include <cstring>
#include <optional>
#include <string>

#include "display_pp.h"
#include "private/display_pp_testing.h"
#include "support/device_test.h"

namespace dpp::testing {
namespace {

struct PropertyCase {
  const char* name;
  std::optional<std::string> value;
  int set;
  int32_t number;
  int used;
  int asks;
  int refused;
};

void PrintTo(const PropertyCase& c, std::ostream* out) { *out << c.name; }

class PropertyReading : public DeviceTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(PropertyReading, ReadsAsTheQueriesRead) {
  const PropertyCase& c = GetParam();
  use_revision(0x10030000);  // a revision with AD: the answer follows the property alone
  if (c.value) set_property(DISPLAY_PP_PROPERTY_AD, *c.value);
  display_pp_testing_property_reading reading;
  std::memset(&reading, 0x5A, sizeof(reading));
  display_pp_testing_read_feature_property(DISPLAY_PP_PROPERTY_AD, &reading);
  EXPECT_EQ(reading.set, c.set);
  EXPECT_EQ(reading.number, c.number);
  EXPECT_EQ(reading.used, c.used);
  EXPECT_EQ(reading.asks, c.asks);
  EXPECT_EQ(reading.refused, c.refused);
  // What the reading says the property asks for is what the query answers.
  EXPECT_EQ(display_pp_ad_supported(), c.asks);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PropertyReading,
    ::testing::Values(PropertyCase{"unset", std::nullopt, 0, 0, 0, 0, 0},
                      PropertyCase{"one", std::string("1"), 1, 1, 1, 1, 0},
                      PropertyCase{"zero_asks_nothing", std::string("0"), 1, 0, 1, 0, 0},
                      PropertyCase{"negative_is_the_builds_error", std::string("-3"), 1, -3, 2, 0,
                                   1},
                      PropertyCase{"hex_reads_its_leading_zero", std::string("0x1"), 1, 0, 1, 0, 0},
                      PropertyCase{"words_after_the_number", std::string("12 on"), 1, 12, 2, 1, 0},
                      PropertyCase{"no_digits", std::string("on"), 1, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<PropertyCase>& param) {
      return std::string(param.param.name);
    });

TEST(PropertyReadingNulls, NullsAreNoReading) {
  display_pp_testing_read_feature_property(DISPLAY_PP_PROPERTY_AD, nullptr);
  display_pp_testing_property_reading reading;
  std::memset(&reading, 0x5A, sizeof(reading));
  display_pp_testing_read_feature_property(nullptr, &reading);
  EXPECT_EQ(reading.set, 0);
  EXPECT_EQ(reading.used, 0);
}

}  // namespace
}  // namespace dpp::testing

// SPDX-License-Identifier: Apache-2.0
// Decimal text read with atoi's rules, saturating where atoi would overflow: a build property's
// whole value, and a capability value up to the space that ends it.
#include "support/gtest.h"

#include <cstdint>
#include <string>

#include "display_pp.h"
#include "private/display_pp_testing.h"
#include "support/device_test.h"

namespace dpp::testing {
namespace {

struct DecimalCase {
  const char* text;
  int32_t value;
};

class DecimalText : public DeviceTest {};

TEST_F(DecimalText, ReadsLikeAtoiAndSaturates) {
  const DecimalCase cases[] = {
      {"2", 2},
      {"+2", 2},
      {"2.5", 2},
      {"2x", 2},
      {"01", 1},
      {" \t\n\v\f\r-7", -7},
      {"\t\v\f\r-7", -7},
      {"0x2", 0},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"+-1", 0},
      {"- 1", 0},
      {"-1", -1},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-2147483649", INT32_MIN},
      {"99999999999", INT32_MAX},
      {"-99999999999", INT32_MIN},
      {" 7", 7},
      {"-000000000000000000000000000005", -5},
      {"123456789012345678901234567890", INT32_MAX},
  };
  for (const DecimalCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The CABL level is the property's value as read, unchanged.
    set_property("ro.belvarin.cabl", c.text);
    EXPECT_EQ(display_pp_cabl_supported(), c.value);
    // A capability line is read the same way; a revision of 0 is none. (A newline would end
    // the line.)
    if (std::string(c.text).find('\n') != std::string::npos) continue;
    write_caps(std::string("hw_rev=") + c.text + "\n");
    display_pp_testing_reset_caps_cache();
    int32_t rev = 0;
    EXPECT_EQ(display_pp_get_hw_revision(&rev), c.value != 0 ? 0 : -1);
    if (c.value != 0) {
      EXPECT_EQ(rev, c.value);
    }
  }
}

TEST_F(DecimalText, CapabilityValueEndsAtItsSpace) {
  write_caps("hw_rev=123 45\n");
  int32_t rev = 0;
  ASSERT_EQ(display_pp_get_hw_revision(&rev), 0);
  EXPECT_EQ(rev, 123);
}

}  // namespace
}  // namespace dpp::testing

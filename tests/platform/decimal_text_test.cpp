// SPDX-License-Identifier: Apache-2.0
// Decimal text read with atoi's rules, saturating where atoi would overflow.
#include "support/gtest.h"

#include <cstdint>
#include <cstring>

#include "platform/decimal_text.h"

namespace dpp::platform {
namespace {

struct DecimalCase {
  const char* text;
  int32_t value;
  bool has_digits;
  size_t consumed;  // characters up to the end of the digits
};

TEST(DecimalText, ReadsLikeAtoiAndSaturates) {
  const DecimalCase cases[] = {
      {"2", 2, true, 1},
      {"+2", 2, true, 2},
      {"2.5", 2, true, 1},
      {"2x", 2, true, 1},
      {"01", 1, true, 2},
      {" \t\n\v\f\r-7", -7, true, 8},
      {"0x2", 0, true, 1},
      {"abc", 0, false, 0},
      {"", 0, false, 0},
      {"-", 0, false, 0},
      {"+-1", 0, false, 0},
      {"- 1", 0, false, 0},
      {"-1", -1, true, 2},
      {"2147483647", INT32_MAX, true, 10},
      {"2147483648", INT32_MAX, true, 10},
      {"-2147483648", INT32_MIN, true, 11},
      {"-2147483649", INT32_MIN, true, 11},
      {"99999999999", INT32_MAX, true, 11},
      {"-99999999999", INT32_MIN, true, 12},
      {" 7", 7, true, 2},
      {"-000000000000000000000000000005", -5, true, 31},
      {"123456789012345678901234567890", INT32_MAX, true, 30},
  };
  for (const DecimalCase& c : cases) {
    SCOPED_TRACE(c.text);
    const DecimalScan scan = scan_decimal(c.text, c.text + std::strlen(c.text));
    EXPECT_EQ(scan.value, c.value);
    EXPECT_EQ(scan.has_digits, c.has_digits);
    EXPECT_EQ(static_cast<size_t>(scan.end - c.text), c.consumed);
    EXPECT_EQ(parse_decimal(c.text), c.value);
  }
}

TEST(DecimalText, StopsAtTheEndOfTheRange) {
  const char text[] = "12345";
  EXPECT_EQ(scan_decimal(text, text + 3).value, 123);
  EXPECT_FALSE(scan_decimal(text, text).has_digits);
}

}  // namespace
}  // namespace dpp::platform

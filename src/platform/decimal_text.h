// SPDX-License-Identifier: Apache-2.0
// Decimal text as atoi reads it, without atoi's undefined behaviour on overflow.
#ifndef DISPLAY_PP_PLATFORM_DECIMAL_TEXT_H_
#define DISPLAY_PP_PLATFORM_DECIMAL_TEXT_H_

#include <stdint.h>

namespace dpp::platform {

struct DecimalScan {
  int32_t value;    // the number, saturated to INT32_MIN..INT32_MAX; 0 without digits
  const char* end;  // just past the last digit, or `begin` when there were no digits
  bool has_digits;
};

// Reads [begin, end) the way atoi does: leading white space (" \t\n\v\f\r") skipped, one
// optional sign, then decimal digits up to the first other character. A zero byte also ends
// the text. Out-of-range numbers saturate instead of overflowing.
DecimalScan scan_decimal(const char* begin, const char* end);

// atoi over a whole zero-terminated string, saturating.
int32_t parse_decimal(const char* text);

}  // namespace dpp::platform

#endif  // DISPLAY_PP_PLATFORM_DECIMAL_TEXT_H_

// SPDX-License-Identifier: Apache-2.0
#include "platform/decimal_text.h"

namespace dpp::platform {
namespace {

// White space in the C locale, as isspace() sees it, without depending on the process locale.
bool is_space(char c) { return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

DecimalScan scan_decimal(const char* begin, const char* end) {
  const char* p = begin;
  while (p != end && is_space(*p)) ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  // Magnitude in 64 bits, stopped one past INT32_MAX + 1 so it can never overflow.
  constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
  int64_t magnitude = 0;
  const char* digits = p;
  while (p != end && is_digit(*p)) {
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (*p - '0');
    ++p;
  }
  if (p == digits) return DecimalScan{0, begin, false};

  int64_t signed_value = negative ? -magnitude : magnitude;
  if (signed_value > INT32_MAX) signed_value = INT32_MAX;
  if (signed_value < INT32_MIN) signed_value = INT32_MIN;
  return DecimalScan{static_cast<int32_t>(signed_value), p, true};
}

// One pass up to the terminating zero, without measuring the text first: build properties are
// read on every feature query.
int32_t parse_decimal(const char* text) {
  const char* p = text;
  while (is_space(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  // The magnitude, stopped at 2^31 (INT32_MIN's), so it never overflows.
  constexpr uint64_t kLimit = uint64_t{1} << 31;
  uint64_t magnitude = 0;
  for (; is_digit(*p); ++p) {
    magnitude = magnitude * 10 + static_cast<uint64_t>(*p - '0');
    if (magnitude >= kLimit) {
      magnitude = kLimit;
      break;
    }
  }
  if (negative) return magnitude == kLimit ? INT32_MIN : -static_cast<int32_t>(magnitude);
  return magnitude >= kLimit ? INT32_MAX : static_cast<int32_t>(magnitude);
}

}  // namespace dpp::platform

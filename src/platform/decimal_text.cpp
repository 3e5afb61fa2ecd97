#include "platform/decimal_text.h"

#include <cstring>

namespace dpp::platform {
namespace {

// White space in the C locale, as isspace() sees it, without depending on the process locale.
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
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

int32_t parse_decimal(const char* text) {
  return scan_decimal(text, text + std::strlen(text)).value;
}

}  // namespace dpp::platform

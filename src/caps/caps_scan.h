// SPDX-License-Identifier: Apache-2.0
// One read of the capability node, as the getters read it: what it found, before anything is
// cached or logged. The getters fill the cache and log from it; the testing archive hands the
// same findings to the tool, which words them for a person.
#ifndef DISPLAY_PP_CAPS_CAPS_SCAN_H_
#define DISPLAY_PP_CAPS_CAPS_SCAN_H_

#include <stddef.h>
#include <stdint.h>

namespace dpp::caps {

// Why a read ended where it did. The values are private/display_pp_testing.h's
// DISPLAY_PP_TESTING_CAPS_* (caps_reading_testing.cpp holds them to it).
enum class CapsScanEnd {
  kNodeEnd,               // the node's end, or the width line (nothing after it is looked at)
  kOpenFailed,            // `error` says why
  kOutOfMemory,           // the line buffer, or its growth for a longer line
  kReadError,             // `error` says why
  kTooLong,               // the node or one of its lines went past its bound
  kRevisionWithoutValue,  // at line `lines`
  kWidthWithoutValue,     // at line `lines`
};

struct CapsScan {
  CapsScanEnd end = CapsScanEnd::kNodeEnd;
  int error = 0;          // errno of the failed open or read
  int lines = 0;          // the lines read
  int revision_line = 0;  // the last revision line with a value; 0 for none
  int32_t hw_rev = 0;     // its value as read
  // The first bytes of that value as the node holds them, its newline dropped.
  static constexpr size_t kTextMax = 32;
  char revision_text[kTextMax] = {};
  int width_line = 0;  // 0 for none
  int32_t width = 0;
};

CapsScan scan_caps_node();

}  // namespace dpp::caps

#endif  // DISPLAY_PP_CAPS_CAPS_SCAN_H_

// SPDX-License-Identifier: Apache-2.0
// The testing archive's view of one capability-node read (private/display_pp_testing.h): the
// findings of the getters' own reader, handed out as they are.
#include <stddef.h>
#include <string.h>

#include "caps/caps_scan.h"
#include "private/display_pp_testing.h"

namespace {

using dpp::caps::CapsScanEnd;

// The reader's ends are handed out as the header's numbers, cast: each one is the same.
constexpr bool same_end(CapsScanEnd end, display_pp_testing_caps_end number) {
  return static_cast<int>(end) == static_cast<int>(number);
}
static_assert(same_end(CapsScanEnd::kNodeEnd, DISPLAY_PP_TESTING_CAPS_NODE_END), "node end");
static_assert(same_end(CapsScanEnd::kOpenFailed, DISPLAY_PP_TESTING_CAPS_OPEN_FAILED), "open");
static_assert(same_end(CapsScanEnd::kOutOfMemory, DISPLAY_PP_TESTING_CAPS_OUT_OF_MEMORY), "memory");
static_assert(same_end(CapsScanEnd::kReadError, DISPLAY_PP_TESTING_CAPS_READ_FAILED), "read");
static_assert(same_end(CapsScanEnd::kTooLong, DISPLAY_PP_TESTING_CAPS_TOO_LONG), "too long");
static_assert(same_end(CapsScanEnd::kRevisionWithoutValue,
                       DISPLAY_PP_TESTING_CAPS_REVISION_WITHOUT_VALUE),
              "revision without value");
static_assert(same_end(CapsScanEnd::kWidthWithoutValue,
                       DISPLAY_PP_TESTING_CAPS_WIDTH_WITHOUT_VALUE),
              "width without value");

// The record's layout, which the tool reads as the archive writes it.
static_assert(sizeof(display_pp_testing_caps_reading::revision_text) ==
                  dpp::caps::CapsScan::kTextMax,
              "the value's text is handed out whole");
static_assert(offsetof(display_pp_testing_caps_reading, end) == 0, "end");
static_assert(offsetof(display_pp_testing_caps_reading, error) == 4, "error");
static_assert(offsetof(display_pp_testing_caps_reading, lines) == 8, "lines");
static_assert(offsetof(display_pp_testing_caps_reading, revision_line) == 12, "revision_line");
static_assert(offsetof(display_pp_testing_caps_reading, hw_rev) == 16, "hw_rev");
static_assert(offsetof(display_pp_testing_caps_reading, revision_text) == 20, "revision_text");
static_assert(offsetof(display_pp_testing_caps_reading, width_line) == 52, "width_line");
static_assert(offsetof(display_pp_testing_caps_reading, width) == 56, "width");
static_assert(sizeof(display_pp_testing_caps_reading) == 60, "size");

}  // namespace

void display_pp_testing_read_caps_node(struct display_pp_testing_caps_reading* reading) {
  if (reading == nullptr) return;
  const dpp::caps::CapsScan scan = dpp::caps::scan_caps_node();
  reading->end = static_cast<int>(scan.end);
  reading->error = scan.error;
  reading->lines = scan.lines;
  reading->revision_line = scan.revision_line;
  reading->hw_rev = scan.hw_rev;
  memcpy(reading->revision_text, scan.revision_text, sizeof(reading->revision_text));
  reading->width_line = scan.width_line;
  reading->width = scan.width;
}

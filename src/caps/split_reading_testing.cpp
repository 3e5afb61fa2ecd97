// SPDX-License-Identifier: Apache-2.0
// The testing archive's view of one split-node read (private/display_pp_testing.h): the findings
// of the right-split getter's own reader, handed out as they are.
#include <stddef.h>
#include <string.h>

#include "caps/split_scan.h"
#include "private/display_pp_testing.h"

namespace {

using dpp::caps::SplitScanEnd;

// The reader's ends are handed out as the header's numbers, cast: each one is the same.
constexpr bool same_end(SplitScanEnd end, display_pp_testing_split_end number) {
  return static_cast<int>(end) == static_cast<int>(number);
}
static_assert(same_end(SplitScanEnd::kParsed, DISPLAY_PP_TESTING_SPLIT_PARSED), "parsed");
static_assert(same_end(SplitScanEnd::kOpenFailed, DISPLAY_PP_TESTING_SPLIT_OPEN_FAILED), "open");
static_assert(same_end(SplitScanEnd::kNoLineBuffer, DISPLAY_PP_TESTING_SPLIT_NO_LINE_BUFFER),
              "no line buffer");
static_assert(same_end(SplitScanEnd::kOutOfMemory, DISPLAY_PP_TESTING_SPLIT_OUT_OF_MEMORY),
              "memory");
static_assert(same_end(SplitScanEnd::kNoLine, DISPLAY_PP_TESTING_SPLIT_NO_LINE), "no line");
static_assert(same_end(SplitScanEnd::kUnparsed, DISPLAY_PP_TESTING_SPLIT_UNPARSED), "unparsed");

static_assert(offsetof(display_pp_testing_split_reading, end) == 0, "end");
static_assert(offsetof(display_pp_testing_split_reading, line) == 4, "line");
static_assert(offsetof(display_pp_testing_split_reading, used) == 68, "used");
static_assert(offsetof(display_pp_testing_split_reading, left) == 72, "left");
static_assert(offsetof(display_pp_testing_split_reading, right) == 76, "right");
static_assert(sizeof(display_pp_testing_split_reading) == 80, "size");

}  // namespace

void display_pp_testing_read_split_node(struct display_pp_testing_split_reading* reading) {
  if (reading == nullptr) return;
  memset(reading, 0, sizeof(*reading));
  dpp::platform::NodeFile node(dpp::platform::Node::kSplit);
  const dpp::caps::SplitScan scan = dpp::caps::scan_split_node(node);
  reading->end = static_cast<int>(scan.end);
  if (scan.line != nullptr) {
    // The line's first bytes: a longer one is cut, still zero-terminated.
    strncpy(reading->line, scan.line, sizeof(reading->line) - 1);
  }
  reading->used = static_cast<int>(scan.used);
  reading->left = scan.left;
  reading->right = scan.right;
}

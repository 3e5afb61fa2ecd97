// SPDX-License-Identifier: Apache-2.0
// The testing archive's view of one capability-node read (display_pp_testing.h): the findings of
// the getters' own reader, handed out as they are.
#include <string.h>

#include "caps/caps_scan.h"
#include "display_pp_testing.h"

static_assert(sizeof(display_pp_testing_caps_reading::revision_text) ==
                  dpp::caps::CapsScan::kTextMax,
              "the value's text is handed out whole");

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

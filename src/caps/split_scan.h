// SPDX-License-Identifier: Apache-2.0
// One read of the split node, as the right-split getter makes it: where it ended, and the first
// line's two numbers. The getter logs and answers from it; the testing archive hands it out.
#ifndef DISPLAY_PP_CAPS_SPLIT_SCAN_H_
#define DISPLAY_PP_CAPS_SPLIT_SCAN_H_

#include <stddef.h>
#include <stdint.h>

#include "platform/node_file.h"

namespace dpp::caps {

enum class SplitScanEnd {
  kParsed = 0,  // the first line holds two numbers
  kOpenFailed = 1,
  kNoLineBuffer = 2,  // no memory for the line
  kOutOfMemory = 3,   // no memory to grow the line
  kNoLine = 4,        // nothing could be read, or no whole line
  kUnparsed = 5,      // the first line does not hold two numbers
};

struct SplitScan {
  SplitScanEnd end;
  const char* line;  // the first line as read, while the node is open; nullptr without one
  size_t used;       // the bytes of it the two numbers were read from
  int32_t left;
  int32_t right;
};

// Reads the first line of `node`, an open split node.
SplitScan scan_split_node(platform::NodeFile& node);

}  // namespace dpp::caps

#endif  // DISPLAY_PP_CAPS_SPLIT_SCAN_H_

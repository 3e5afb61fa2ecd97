// SPDX-License-Identifier: Apache-2.0
// Whether the panel is split into a left and a right part, from the driver's split node.
#include <stdint.h>

#include "caps/hw_caps.h"
#include "caps/split_scan.h"
#include "display_pp.h"
#include "platform/decimal_text.h"
#include "platform/log.h"
#include "platform/node_file.h"

namespace dpp::caps {
namespace {

// Hardware below this revision has no split node worth asking.
constexpr int32_t kFirstSplitRevision = DISPLAY_PP_FIRST_SPLIT_REVISION;

// One "%d" conversion of scanf: white space skipped, an optional sign, at least one digit.
// Saturates where scanf would be undefined.
bool scan_int(const char*& cursor, int32_t& out) {
  const char* end = cursor;
  while (*end != '\0') ++end;
  const platform::DecimalScan scan = platform::scan_decimal(cursor, end);
  if (!scan.has_digits) return false;
  out = scan.value;
  cursor = scan.end;
  return true;
}

int32_t read_right_split() {
  platform::NodeFile node(platform::Node::kSplit);
  const SplitScan scan = scan_split_node(node);
  switch (scan.end) {
    case SplitScanEnd::kOpenFailed:
      platform::log(platform::kLogError, "Opening KVX FB Split node failed!");
      return 0;
    case SplitScanEnd::kNoLineBuffer:
      platform::log(platform::kLogError, "Out of memory: Reading KVX FB Split failed!");
      return 0;
    case SplitScanEnd::kOutOfMemory:
      platform::log(platform::kLogError, "Out of memory: Reading KVX FB Split failed!");
      platform::log(platform::kLogError, "Failure in reading KVX FB Split data!");
      return 0;
    case SplitScanEnd::kNoLine:
      platform::log(platform::kLogError, "Failure in reading KVX FB Split data!");
      return 0;
    case SplitScanEnd::kUnparsed:
      platform::log(platform::kLogError, "Failure in parsing KVX FB Split data");
      return 0;
    case SplitScanEnd::kParsed:
      break;
  }
  // Any non-zero right value, negative ones included, means there is a right part.
  return scan.right != 0 ? 1 : 0;
}

}  // namespace

// The split node's first line holds "left right"; the white space between the numbers may be
// empty, as with "%d %d": "5-3" is 5 and -3.
SplitScan scan_split_node(platform::NodeFile& node) {
  SplitScan scan{SplitScanEnd::kOpenFailed, nullptr, 0, 0, 0};
  if (!node.is_open()) return scan;
  scan.end = SplitScanEnd::kNoLineBuffer;
  if (!node.allocate_line_buffer()) return scan;
  scan.line = node.read_line();
  if (scan.line == nullptr) {
    scan.end = node.stop() == platform::NodeStop::kOutOfMemory ? SplitScanEnd::kOutOfMemory
                                                               : SplitScanEnd::kNoLine;
    return scan;
  }
  const char* cursor = scan.line;
  const bool parsed = scan_int(cursor, scan.left) && scan_int(cursor, scan.right);
  scan.end = parsed ? SplitScanEnd::kParsed : SplitScanEnd::kUnparsed;
  scan.used = static_cast<size_t>(cursor - scan.line);
  return scan;
}

}  // namespace dpp::caps

extern "C" {

int32_t display_pp_has_right_split(void) {
  if (dpp::caps::cached_hw_rev() == 0 && dpp::caps::read_hw_caps() != 0) {
    dpp::platform::log(dpp::platform::kLogError, "Checking right split failed!");
    return 0;
  }
  if (dpp::caps::cached_hw_rev() < dpp::caps::kFirstSplitRevision) return 0;
  return dpp::caps::read_right_split();
}

}  // extern "C"

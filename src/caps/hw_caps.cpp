// SPDX-License-Identifier: Apache-2.0
#include "caps/hw_caps.h"

#include <errno.h>

#include "platform/atomic_word.h"

#include "caps/caps_line.h"
#include "caps/caps_scan.h"
#include "display_pp.h"
#include "platform/log.h"
#include "platform/node_file.h"
#include "platform/node_io.h"

namespace dpp::caps {

namespace {

// The value's first bytes, up to its end (a space, the newline or the line's end).
void keep_value_text(const char* value, char (&text)[CapsScan::kTextMax]) {
  size_t n = 0;
  while (n + 1 < CapsScan::kTextMax && value[n] != '\0' && value[n] != ' ' && value[n] != '\n') {
    text[n] = value[n];
    ++n;
  }
  text[n] = '\0';
}

// Stores what a read found, unless a revision is already published: that one was handed out and
// stands. A read without a revision still leaves its width line's value, kept while the cache is
// empty (the next read starts from it).
void publish(const CapsScan& scan) {
  uint64_t seen = g_caps.load_relaxed();
  for (;;) {
    if (revision_of(seen) != 0) return;
    const int32_t width = scan.width_line != 0 ? scan.width : width_of(seen);
    const uint64_t next = pack_caps(scan.hw_rev, width);
    if (next == seen || g_caps.compare_exchange_weak_relaxed(seen, next)) return;
  }
}

}  // namespace

CapsScan scan_caps_node() {
  CapsScan scan;
  platform::NodeFile node(platform::Node::kCapabilities);
  if (!node.is_open()) {
    scan.end = CapsScanEnd::kOpenFailed;
    scan.error = errno;
    return scan;
  }
  if (!node.allocate_line_buffer()) {
    scan.end = CapsScanEnd::kOutOfMemory;
    return scan;
  }
  // A later revision line overwrites an earlier one.
  while (const char* text = node.read_line()) {
    ++scan.lines;
    const CapsLine line = parse_caps_line(text);
    if (line.key == CapsKey::kHwRevision) {
      if (!line.has_value) {
        scan.end = CapsScanEnd::kRevisionWithoutValue;
        return scan;
      }
      scan.revision_line = scan.lines;
      scan.hw_rev = line.value;
      keep_value_text(line.value_text, scan.revision_text);
    } else if (line.key == CapsKey::kMaxMixerWidth) {
      if (!line.has_value) {
        scan.end = CapsScanEnd::kWidthWithoutValue;
        return scan;
      }
      scan.width_line = scan.lines;
      scan.width = line.value;
      return scan;  // nothing after the width line is looked at
    }
  }
  switch (node.stop()) {
    case platform::NodeStop::kNone:
      break;
    case platform::NodeStop::kReadError:
      scan.end = CapsScanEnd::kReadError;
      scan.error = errno;
      break;
    case platform::NodeStop::kOutOfMemory:
      scan.end = CapsScanEnd::kOutOfMemory;
      break;
    case platform::NodeStop::kTooLong:
      scan.end = CapsScanEnd::kTooLong;
      break;
  }
  return scan;
}

int32_t read_hw_caps() {
  const CapsScan scan = scan_caps_node();
  platform::caps_scan_done();
  switch (scan.end) {
    case CapsScanEnd::kOpenFailed:
      platform::log(platform::kLogError, "Opening GRX Capabilities SysFs failed!");
      return -1;
    case CapsScanEnd::kOutOfMemory:
      platform::log(platform::kLogError, "Out of memory: Reading GRX Capabilities failed!");
      return -1;
    case CapsScanEnd::kReadError:
    case CapsScanEnd::kTooLong:
      // A read that stopped before its end fills nothing: the revision may have come before a
      // width line that was never read, and a cache is kept for the life of the process. The
      // next call reads again, unless another read has filled the cache meanwhile.
      return cached_hw_rev() != 0 ? 0 : -1;
    case CapsScanEnd::kRevisionWithoutValue:
      platform::log(platform::kLogError, "Error parsing the HW Revision!");
      break;
    case CapsScanEnd::kWidthWithoutValue:
      platform::log(platform::kLogError, "Error parsing Max Mixer Width!");
      break;
    case CapsScanEnd::kNodeEnd:
      break;
  }
  publish(scan);
  return cached_hw_rev() != 0 ? 0 : -1;
}

namespace {

// The first call of a process (or every call while the node can't be read) takes this slow
// path: read the node, then answer from `word` of the cache, or log the getter's `failure`.
// Keeping it out of line leaves the cached answers a handful of instructions.
__attribute__((noinline)) int32_t read_then_answer(int32_t* out, int32_t (*value_of)(uint64_t),
                                                   const char* failure) {
  const int32_t result = read_hw_caps();
  if (result != 0) {
    platform::log(platform::kLogError, "%s", failure);
    return result;
  }
  *out = value_of(g_caps.load_relaxed());
  return 0;
}

constexpr const char kRevisionFailure[] = "Getting HW revision failed";

}  // namespace

int32_t read_hw_revision() {
  int32_t rev = 0;
  return read_then_answer(&rev, revision_of, kRevisionFailure) == 0 ? rev : 0;
}

}  // namespace dpp::caps

extern "C" {

int32_t display_pp_get_hw_revision(int32_t* rev) {
  if (rev == nullptr) return -1;
  const int32_t hw_rev = dpp::caps::cached_hw_rev();
  if (hw_rev == 0) {
    return dpp::caps::read_then_answer(rev, dpp::caps::revision_of, dpp::caps::kRevisionFailure);
  }
  *rev = hw_rev;
  return 0;
}

int32_t display_pp_get_max_mixer_width(int32_t* width) {
  if (width == nullptr) return -1;
  // The revision, not the width, says whether the cache is filled.
  const uint64_t caps = dpp::caps::g_caps.load_relaxed();
  if (dpp::caps::revision_of(caps) == 0) {
    return dpp::caps::read_then_answer(width, dpp::caps::width_of,
                                       "Getting max mixer width failed!");
  }
  *width = dpp::caps::width_of(caps);
  return 0;
}

}  // extern "C"

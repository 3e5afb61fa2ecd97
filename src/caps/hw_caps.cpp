// SPDX-License-Identifier: Apache-2.0
#include "caps/hw_caps.h"

#include "platform/atomic_word.h"

#include "caps/caps_line.h"
#include "display_pp.h"
#include "platform/log.h"
#include "platform/node_file.h"

namespace dpp::caps {

int32_t read_hw_caps() {
  platform::NodeFile node(platform::Node::kCapabilities);
  if (!node.is_open()) {
    platform::log(platform::kLogError, "Opening GRX Capabilities SysFs failed!");
    return -1;
  }
  if (!node.allocate_line_buffer()) {
    platform::log(platform::kLogError, "Out of memory: Reading GRX Capabilities failed!");
    return -1;
  }

  // The revision of the last revision line read so far; a later line overwrites an earlier one.
  int32_t hw_rev = 0;
  while (const char* text = node.read_line()) {
    const CapsLine line = parse_caps_line(text);
    if (line.key == CapsKey::kHwRevision) {
      if (!line.has_value) {
        platform::log(platform::kLogError, "Error parsing the HW Revision!");
        break;
      }
      hw_rev = line.value;
    } else if (line.key == CapsKey::kMaxMixerWidth) {
      if (!line.has_value) {
        platform::log(platform::kLogError, "Error parsing Max Mixer Width!");
        break;
      }
      // Kept even when no revision came before: the read then fails, but the width stays.
      g_max_mixer_width.store_relaxed(line.value);
      break;  // nothing after the width line is looked at
    }
  }

  // A read that stopped before its end (a read error, no memory for a longer line, a node past
  // its bound) fills nothing: the revision may have come before a width line that was never
  // read, and a cache is kept for the life of the process. The next call reads again.
  if (node.stop() != platform::NodeStop::kNone) {
    if (node.stop() == platform::NodeStop::kOutOfMemory) {
      platform::log(platform::kLogError, "Out of memory: Reading GRX Capabilities failed!");
    }
    return -1;
  }

  // The cache was empty when this read began, so a revision of 0 leaves it as it was.
  if (hw_rev == 0) return -1;
  g_hw_rev.store_release(hw_rev);
  return 0;
}

namespace {

// The first call of a process (or every call while the node can't be read) takes this slow
// path: read the node, then answer from `word` of the cache, or log the getter's `failure`.
// Keeping it out of line leaves the cached answers a handful of instructions.
__attribute__((noinline)) int32_t read_then_answer(int32_t* out,
                                                   const platform::AtomicWord<int32_t>& word,
                                                   const char* failure) {
  const int32_t result = read_hw_caps();
  if (result != 0) {
    platform::log(platform::kLogError, "%s", failure);
    return result;
  }
  *out = word.load_acquire();
  return 0;
}

constexpr const char kRevisionFailure[] = "Getting HW revision failed";

}  // namespace

int32_t read_hw_revision() {
  int32_t rev = 0;
  return read_then_answer(&rev, g_hw_rev, kRevisionFailure) == 0 ? rev : 0;
}

}  // namespace dpp::caps

extern "C" {

int32_t display_pp_get_hw_revision(int32_t* rev) {
  if (rev == nullptr) return -1;
  const int32_t hw_rev = dpp::caps::cached_hw_rev();
  if (hw_rev == 0) {
    return dpp::caps::read_then_answer(rev, dpp::caps::g_hw_rev, dpp::caps::kRevisionFailure);
  }
  *rev = hw_rev;
  return 0;
}

int32_t display_pp_get_max_mixer_width(int32_t* width) {
  if (width == nullptr) return -1;
  // The revision, not the width, says whether the cache is filled.
  if (dpp::caps::cached_hw_rev() == 0) {
    return dpp::caps::read_then_answer(width, dpp::caps::g_max_mixer_width,
                                       "Getting max mixer width failed!");
  }
  *width = dpp::caps::g_max_mixer_width.load_relaxed();
  return 0;
}

}  // extern "C"

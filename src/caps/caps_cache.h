// SPDX-License-Identifier: Apache-2.0
// The process-wide capability cache, for the library's own readers of the revision that must
// not pay for a call to the exported getter on every conversion.
#ifndef DISPLAY_PP_CAPS_CAPS_CACHE_H_
#define DISPLAY_PP_CAPS_CAPS_CACHE_H_

#include <stdint.h>

#include "display_pp.h"
#include "platform/atomic_word.h"

namespace dpp::caps {

inline constexpr int32_t kDefaultMaxMixerWidth = DISPLAY_PP_DEFAULT_MAX_MIXER_WIDTH;

// Both values live in one 64-bit word, the revision in its low half and the width in its high
// half, so that a reader sees a revision and the width of the same read, and a read publishes
// both at once with a compare-and-swap that succeeds only while no revision is published: a slow
// first read that finishes after a faster one has filled the cache stores nothing, and once a
// revision is handed out neither value changes again. Nothing else is published with the word,
// so it is loaded relaxed. It is constant-initialised (AtomicWord's constructor is constexpr): no
// dynamic initialiser runs at load.
constexpr uint64_t pack_caps(int32_t rev, int32_t width) {
  return static_cast<uint64_t>(static_cast<uint32_t>(width)) << 32 | static_cast<uint32_t>(rev);
}
constexpr int32_t revision_of(uint64_t caps) {
  return static_cast<int32_t>(static_cast<uint32_t>(caps));
}
constexpr int32_t width_of(uint64_t caps) {
  return static_cast<int32_t>(static_cast<uint32_t>(caps >> 32));
}
static_assert(revision_of(pack_caps(-5, -7)) == -5 && width_of(pack_caps(-5, -7)) == -7,
              "both halves keep their value, negative ones included");

inline constexpr uint64_t kEmptyCaps = pack_caps(0, kDefaultMaxMixerWidth);
inline platform::AtomicWord<uint64_t> g_caps{kEmptyCaps};

// The cached revision; 0 while the cache is empty.
inline int32_t cached_hw_rev() { return revision_of(g_caps.load_relaxed()); }

// The slow path of hw_revision(): reads the node into the cache and returns the revision, or 0
// after logging why (the exported getter's own failure line included).
int32_t read_hw_revision();

// The hardware revision as the library's own code asks for it (the exported getter, the feature
// queries, the v1 encoder): from the cache, reading the node only while the cache is empty; 0
// when there is none. It never calls an export, so a client that defines a function of the
// same name as one (a test double, a logging wrapper) can't change what the library answers.
// The revision comes back by value: handing the slow path the address of a local would make
// the compiler keep the cached value in memory on every call.
inline int32_t hw_revision() {
  const int32_t rev = cached_hw_rev();
  return rev != 0 ? rev : read_hw_revision();
}

}  // namespace dpp::caps

#endif  // DISPLAY_PP_CAPS_CAPS_CACHE_H_

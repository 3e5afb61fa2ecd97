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

// A reader publishes the width before the revision (release), and every query loads the
// revision first (acquire), so a thread that sees a non-zero revision also sees the width that
// the node gave. Overlapping reads of an empty cache each store the same values.
// Both are constant-initialised (AtomicWord.s constructor is constexpr): no dynamic initialiser
// runs at load.
inline platform::AtomicWord<int32_t> g_hw_rev{0};
inline platform::AtomicWord<int32_t> g_max_mixer_width{kDefaultMaxMixerWidth};

// The cached revision; 0 while the cache is empty.
inline int32_t cached_hw_rev() { return g_hw_rev.load_acquire(); }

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

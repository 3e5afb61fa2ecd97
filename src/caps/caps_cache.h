// SPDX-License-Identifier: Apache-2.0
// The process-wide capability cache, for the library's own readers of the revision that must
// not pay for a call to the exported getter on every conversion.
#ifndef DISPLAY_PP_CAPS_CAPS_CACHE_H_
#define DISPLAY_PP_CAPS_CAPS_CACHE_H_

#include <stdint.h>
#include "platform/atomic_word.h"

namespace dpp::caps {

inline constexpr int32_t kDefaultMaxMixerWidth = 2048;

// A reader publishes the width before the revision (release), and every query loads the
// revision first (acquire), so a thread that sees a non-zero revision also sees the width that
// the node gave. Overlapping reads of an empty cache each store the same values.
// Both are constant-initialised (AtomicWord.s constructor is constexpr): no dynamic initialiser
// runs at load.
inline platform::AtomicWord<int32_t> g_hw_rev{0};
inline platform::AtomicWord<int32_t> g_max_mixer_width{kDefaultMaxMixerWidth};

// The cached revision; 0 while the cache is empty.
inline int32_t cached_hw_rev() { return g_hw_rev.load_acquire(); }

}  // namespace dpp::caps

#endif  // DISPLAY_PP_CAPS_CAPS_CACHE_H_

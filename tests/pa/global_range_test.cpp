// SPDX-License-Identifier: Apache-2.0
// The native range of the global settings.
#include "support/gtest.h"

#include "display_pp.h"
#include "support/records.h"

namespace {

// Checks that the global range query, which takes the maximum first, overwrites the five fields of
// both records whatever they held before.
TEST(GlobalNativeRange, OverwritesEveryField) {
  for (int32_t fill : {0, -1, 0x7FFFFFFF}) {
    pa_glb_native_params max{fill, fill, fill, fill, fill};
    pa_glb_native_params min{fill, fill, fill, fill, fill};
    EXPECT_EQ(display_pp_get_global_native_range(&max, &min), 0);
    EXPECT_EQ(max, (pa_glb_native_params{180, 100, 100, 100, 100}));
    EXPECT_EQ(min, (pa_glb_native_params{-180, -50, -100, -100, 0}));
  }
}

// The same record takes the valid position in both calls, so a write made before the other pointer
// is checked would show.
TEST(GlobalNativeRange, NullWritesNothing) {
  pa_glb_native_params record{1, 2, 3, 4, 5};
  EXPECT_EQ(display_pp_get_global_native_range(nullptr, &record), -1);
  EXPECT_EQ(display_pp_get_global_native_range(&record, nullptr), -1);
  EXPECT_EQ(record, (pa_glb_native_params{1, 2, 3, 4, 5}));
}

}  // namespace

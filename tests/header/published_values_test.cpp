// SPDX-License-Identifier: Apache-2.0
// The one place that writes the public header's values out as literals: everything else (the
// library, the tool, the tests, the docs checks) takes them from the header, so a wrong constant
// would pass everywhere but here. A change of a published value changes this file on purpose.
#include <cstring>

#include "display_pp.h"
#include "display_pp/host_properties.h"
#include "support/gtest.h"

namespace {

TEST(PublishedValues, NamesAndPaths) {
  EXPECT_STREQ(DISPLAY_PP_LOG_TAG, "RidodazOD");
  EXPECT_STREQ(DISPLAY_PP_DRIVER_FOLDER, "/sys/class/graphics/fb0");
  EXPECT_STREQ(DISPLAY_PP_CAPS_NODE_LEAF, "grx/caps");
  EXPECT_STREQ(DISPLAY_PP_SPLIT_NODE_LEAF, "kvx_fb_split");
  EXPECT_STREQ(DISPLAY_PP_CAPS_NODE_PATH, "/sys/class/graphics/fb0/grx/caps");
  EXPECT_STREQ(DISPLAY_PP_SPLIT_NODE_PATH, "/sys/class/graphics/fb0/kvx_fb_split");
  EXPECT_STREQ(DISPLAY_PP_PROPERTY_CABL, "ro.belvarin.cabl");
  EXPECT_STREQ(DISPLAY_PP_PROPERTY_PANEL_TYPE, "ro.belvarin.display.paneltype");
  EXPECT_STREQ(DISPLAY_PP_PROPERTY_SVI, "ro.belvarin.svi");
  EXPECT_STREQ(DISPLAY_PP_PROPERTY_AD, "ro.belv.ad");
#define DISPLAY_PP_KEY_OF(name, key) key,
  const char* const listed[] = {DISPLAY_PP_PROPERTIES(DISPLAY_PP_KEY_OF)};
#undef DISPLAY_PP_KEY_OF
  const char* const keys[] = {"ro.belvarin.cabl", "ro.belvarin.display.paneltype",
                              "ro.belvarin.svi", "ro.belv.ad"};
  ASSERT_EQ(sizeof(listed), sizeof(keys));
  for (size_t i = 0; i < sizeof(keys) / sizeof(keys[0]); ++i) EXPECT_STREQ(listed[i], keys[i]);
  EXPECT_STREQ(PA_MEM_SKIN_NAME, "skin");
  EXPECT_STREQ(PA_MEM_SKY_NAME, "sky");
  EXPECT_STREQ(PA_MEM_FOLIAGE_NAME, "foliage");
}

// The numbers are literals and no file is read: a version bump has to be entered here too.
TEST(PublishedValues, VersionAsTheVersionFileHasIt) {
  EXPECT_EQ(DISPLAY_PP_VERSION_MAJOR, 1);
  EXPECT_EQ(DISPLAY_PP_VERSION_MINOR, 0);
  EXPECT_EQ(DISPLAY_PP_VERSION_PATCH, 0);
}

TEST(PublishedValues, CapabilitiesAndBounds) {
  EXPECT_EQ(DISPLAY_PP_DEFAULT_MAX_MIXER_WIDTH, 2048);
  EXPECT_EQ(PA_V1_HUE_SHIFT_REVISION, 0x10010000);
  EXPECT_EQ(DISPLAY_PP_FIRST_SPLIT_REVISION, 500);
  EXPECT_EQ(DISPLAY_PP_LAST_REVISION_BEFORE_PA_V2, 0x1002FFFF);
  EXPECT_EQ(DISPLAY_PP_NODE_MAX_BYTES, 4u << 20);
  EXPECT_EQ(DISPLAY_PP_LINE_MAX_BYTES, 2u << 20);
  EXPECT_EQ(HOST_PROPERTY_KEY_MAX, 32);
  EXPECT_EQ(HOST_PROPERTY_VALUE_MAX, 92);
  EXPECT_EQ(HOST_PROPERTY_COUNT_MAX, 64);
}

TEST(PublishedValues, NativeRanges) {
  const int ranges[][2] = {
      {PA_GLB_HUE_MIN, PA_GLB_HUE_MAX},
      {PA_GLB_SAT_MIN, PA_GLB_SAT_MAX},
      {PA_GLB_VAL_MIN, PA_GLB_VAL_MAX},
      {PA_GLB_CONT_MIN, PA_GLB_CONT_MAX},
      {PA_GLB_SAT_THRESH_MIN, PA_GLB_SAT_THRESH_MAX},
      {PA_MEM_HUE_MIN, PA_MEM_HUE_MAX},
      {PA_MEM_SAT_MIN, PA_MEM_SAT_MAX},
      {PA_MEM_VAL_MIN, PA_MEM_VAL_MAX},
  };
  const int literals[][2] = {{-180, 180}, {-50, 100}, {-100, 100}, {-100, 100},
                             {0, 100},    {-45, 45},  {-100, 100}, {-100, 100}};
  // The loop is bounded by ranges alone; equal sizes keep it from reading past literals.
  static_assert(sizeof(ranges) == sizeof(literals), "one literal pair per range");
  for (size_t i = 0; i < sizeof(ranges) / sizeof(ranges[0]); ++i) {
    // A failure would name only ranges[i], so the trace adds the index: 4 is the saturation
    // threshold.
    SCOPED_TRACE(i);
    EXPECT_EQ(ranges[i][0], literals[i][0]);
    EXPECT_EQ(ranges[i][1], literals[i][1]);
  }
  // Outside the saturation range of -50 to 100, so it is not the end of a pair above.
  EXPECT_EQ(PA_SAT_FLOOR_NATIVE, -500);
  EXPECT_EQ(PA_HUE_FULL_TURN, 360);
}

TEST(PublishedValues, KernelScalesAndCodes) {
  EXPECT_EQ(PA_KER_HUE_STEPS, 768);
  EXPECT_EQ(PA_KER_HUE_DEGREES, 180);
  EXPECT_EQ(PA_NATIVE_FULL_SCALE, 100);
  EXPECT_EQ(PA_KER_SIGNED_STEPS, 127);
  EXPECT_EQ(PA_V2_NEG_SAT_STEPS, 65);
  EXPECT_EQ(PA_KER_THRESH_STEPS, 255);
  EXPECT_EQ(PA_V1_SAT_FLOOR, 0xC0u);
  EXPECT_EQ(PA_V2_SAT_FLOOR, 0xDFu);
  EXPECT_EQ(PA_KER_OP_DISABLE, 8u);
}

TEST(PublishedValues, ChangeAndFlagBits) {
  const uint32_t bits[] = {PA_NATIVE_HUE,        PA_NATIVE_SAT,        PA_NATIVE_VAL,
                           PA_NATIVE_CONT,       PA_NATIVE_SAT_THRESH, PA_NATIVE_SAT_FLOOR,
                           PA_NATIVE_DISABLE,    PA_NATIVE_MEM_SKIN,   PA_NATIVE_MEM_SKY,
                           PA_NATIVE_MEM_FOLIAGE};
  // Not an unbroken run of powers of two: 0x200 follows 0x40.
  const uint32_t literals[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x200, 0x400, 0x800};
  static_assert(sizeof(bits) == sizeof(literals), "one literal per change bit");
  // A mismatch here doesn't tell which entry differs.
  EXPECT_EQ(0, std::memcmp(bits, literals, sizeof(bits)));
  const uint32_t flags[] = {PA_V2_HUE_APPLY,  PA_V2_SAT_APPLY,  PA_V2_VAL_APPLY,
                            PA_V2_CONT_APPLY, PA_V2_HUE_VALID,  PA_V2_SAT_VALID,
                            PA_V2_VAL_VALID,  PA_V2_CONT_VALID, PA_V2_GLB_FLAGS};
  // The last literal is the other eight combined: 0x10 to 0x80 give 0xF0, 0x1000 to 0x8000 give
  // 0xF000.
  const uint32_t flag_literals[] = {0x10, 0x20, 0x40, 0x80, 0x1000, 0x2000, 0x4000, 0x8000, 0xF0F0};
  static_assert(sizeof(flags) == sizeof(flag_literals), "one literal per flag");
  EXPECT_EQ(0, std::memcmp(flags, flag_literals, sizeof(flags)));
}

TEST(PublishedValues, MemoryColourZones) {
  // Indices count 32-bit words from the start of the kernel record, five to a zone: 15 is byte 60.
  EXPECT_EQ(PA_MEM_SKIN_WORD_INDEX, 5u);
  EXPECT_EQ(PA_MEM_SKY_WORD_INDEX, 10u);
  EXPECT_EQ(PA_MEM_FOLIAGE_WORD_INDEX, 15u);
  EXPECT_EQ(PA_MEM_SKIN_DEFAULT_HUE_ZONE, 0x00C00540u);
  EXPECT_EQ(PA_MEM_SKY_DEFAULT_HUE_ZONE, 0x04C00340u);
  EXPECT_EQ(PA_MEM_FOLIAGE_DEFAULT_HUE_ZONE, 0x02C00140u);
  EXPECT_EQ(PA_MEM_DEFAULT_SAT_VAL_ZONE, 0x0000FF00u);
  EXPECT_EQ(PA_MEM_HUE_OFFSET_MASK, 0x7FFu);
  EXPECT_EQ(PA_MEM_DEFAULT_HUE_OFFSET, 64u);
  // Agrees with the hue scale of 768 steps to 180 degrees: 64 * 180 / 768 = 15.
  EXPECT_EQ(PA_MEM_OFFSET_DEGREES(64), 15u);
}

}  // namespace

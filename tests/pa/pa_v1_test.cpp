// SPDX-License-Identifier: Apache-2.0
// First-generation global picture adjustment through the real exports, on fixture revisions.
#include "support/gtest.h"

#include <cstdint>
#include <vector>

#include "display_pp.h"
#include "private/display_pp_testing.h"
#include "support/device_test.h"
#include "support/invariants.h"
#include "support/node_messages.h"
#include "support/records.h"

namespace dpp::testing {
namespace {

// Checks the first-generation encoder and decoder, which map five global settings to four words,
// with saturation and threshold sharing one. The encoder merges into native, taking a setting from
// the caller if its change bit is set and from current otherwise; then it reads the device
// revision, clamps native and forms the words. Hue depends on the revision, so a test calls
// use_revision before an ordinary conversion, while the disable path needs none. On kShiftRevision
// a positive hue is written as hue - 360, and native receives that shifted form.
constexpr int32_t kShiftRevision = PA_V1_HUE_SHIFT_REVISION;
// A revision on which positive hues keep their sign, for comparison with the shifting one.
constexpr int32_t kOtherRevision = 0x10030000;
// The floor and disable bits are left out because they override the ordinary path: the floor
// replaces the saturation setting, and disable skips the conversion.
constexpr uint32_t kAllFields =
    PA_NATIVE_HUE | PA_NATIVE_SAT | PA_NATIVE_VAL | PA_NATIVE_CONT | PA_NATIVE_SAT_THRESH;

using PaV1 = DeviceTest;

// One row of the table: the inputs, then what the encoder leaves in native, the four words, and
// what those words decode to. Encoded and decoded settings differ where the integer scales
// truncate, as with hue -179 and -178.
struct EncodeCase {
  const char* name;
  int32_t revision;
  uint32_t change_bits;
  pa_glb_native_params native;
  // Supplies the settings whose change bit is clear.
  pa_glb_native_params current;
  pa_glb_native_params encoded;  // native afterwards
  // The second word holds two bytes, saturation in bits 0-7 and threshold in bits 8-15: 0x61B is
  // threshold 6 and saturation 27.
  pa_ker_params ker;
  pa_glb_native_params decoded;
};

constexpr pa_glb_native_params kZero{0, 0, 0, 0, 0};

// Hue is stored as hue * 768 / 180, truncated: -179 gives -763 and reads back as -178. The other
// settings are scaled by 127 / 100, so saturation -50 gives -63, stored as 0xC1. The threshold is
// written on that same scale and read on a scale of 255, so 100 is stored as 0x7F and comes back
// as 49. The floor leaves -500 in native and 0xC0 in the byte, which reads as -50.
TEST_F(PaV1, EncodesAndDecodes) {
  // clang-format off
  const EncodeCase cases[] = {
      {"HueClampedHigh", kOtherRevision, kAllFields, {200, 0, 0, 0, 0}, kZero,
       {180, 0, 0, 0, 0}, {768, 0, 0, 0}, {180, 0, 0, 0, 0}},
      {"HueClampedLow", kOtherRevision, kAllFields, {-200, 0, 0, 0, 0}, kZero,
       {-180, 0, 0, 0, 0}, {-768, 0, 0, 0}, {-180, 0, 0, 0, 0}},
      {"HueTruncates", kOtherRevision, kAllFields, {-179, 0, 0, 0, 0}, kZero,
       {-179, 0, 0, 0, 0}, {-763, 0, 0, 0}, {-178, 0, 0, 0, 0}},
      {"HueOne", kOtherRevision, kAllFields, {1, 0, 0, 0, 0}, kZero, {1, 0, 0, 0, 0},
       {4, 0, 0, 0}, kZero},
      {"HueMinusOne", kOtherRevision, kAllFields, {-1, 0, 0, 0, 0}, kZero, {-1, 0, 0, 0, 0},
       {-4, 0, 0, 0}, kZero},
      {"ShiftNinety", kShiftRevision, kAllFields, {90, 0, 0, 0, 0}, kZero, {-270, 0, 0, 0, 0},
       {-1152, 0, 0, 0}, {-270, 0, 0, 0, 0}},
      {"ShiftMax", kShiftRevision, kAllFields, {180, 0, 0, 0, 0}, kZero, {-180, 0, 0, 0, 0},
       {-768, 0, 0, 0}, {-180, 0, 0, 0, 0}},
      {"ShiftAfterClamp", kShiftRevision, kAllFields, {200, 0, 0, 0, 0}, kZero,
       {-180, 0, 0, 0, 0}, {-768, 0, 0, 0}, {-180, 0, 0, 0, 0}},
      {"Shift179", kShiftRevision, kAllFields, {179, 0, 0, 0, 0}, kZero, {-181, 0, 0, 0, 0},
       {-772, 0, 0, 0}, {-180, 0, 0, 0, 0}},
      {"ShiftOne", kShiftRevision, kAllFields, {1, 0, 0, 0, 0}, kZero, {-359, 0, 0, 0, 0},
       {-1531, 0, 0, 0}, {-358, 0, 0, 0, 0}},
      {"ShiftNotZero", kShiftRevision, kAllFields, kZero, kZero, kZero, {0, 0, 0, 0}, kZero},
      {"ShiftNotNegative", kShiftRevision, kAllFields, {-90, 0, 0, 0, 0}, kZero,
       {-90, 0, 0, 0, 0}, {-384, 0, 0, 0}, {-90, 0, 0, 0, 0}},
      // A hue written back shifted (-359..-181) is taken in its positive form again.
      {"ShiftedCurrentKeptWhenOnlySatChanges", kShiftRevision, PA_NATIVE_SAT,
       {11, 30, 0, 0, 0}, {-270, 0, 0, 0, 0}, {-270, 30, 0, 0, 0}, {-1152, 0x26, 0, 0},
       {-270, 29, 0, 0, 0}},
      {"ShiftedHueKept", kShiftRevision, kAllFields, {-270, 0, 0, 0, 0}, kZero,
       {-270, 0, 0, 0, 0}, {-1152, 0, 0, 0}, {-270, 0, 0, 0, 0}},
      {"ShiftedHueLowestKept", kShiftRevision, kAllFields, {-359, 0, 0, 0, 0}, kZero,
       {-359, 0, 0, 0, 0}, {-1531, 0, 0, 0}, {-358, 0, 0, 0, 0}},
      {"ShiftedHueHighestKept", kShiftRevision, kAllFields, {-181, 0, 0, 0, 0}, kZero,
       {-181, 0, 0, 0, 0}, {-772, 0, 0, 0}, {-180, 0, 0, 0, 0}},
      {"ShiftedRangeEndsBeforeFullTurn", kShiftRevision, kAllFields, {-360, 0, 0, 0, 0}, kZero,
       {-180, 0, 0, 0, 0}, {-768, 0, 0, 0}, {-180, 0, 0, 0, 0}},
      {"FarBelowClampsOnShiftRevision", kShiftRevision, kAllFields, {-400, 0, 0, 0, 0}, kZero,
       {-180, 0, 0, 0, 0}, {-768, 0, 0, 0}, {-180, 0, 0, 0, 0}},
      {"MinusHalfTurnStaysOnShiftRevision", kShiftRevision, kAllFields, {-180, 0, 0, 0, 0},
       kZero, {-180, 0, 0, 0, 0}, {-768, 0, 0, 0}, {-180, 0, 0, 0, 0}},
      {"ShiftedFormClampsElsewhere", 305, kAllFields, {-270, 0, 0, 0, 0}, kZero,
       {-180, 0, 0, 0, 0}, {-768, 0, 0, 0}, {-180, 0, 0, 0, 0}},
      {"NeighbourRevisionNotShifted", kShiftRevision + 1, kAllFields, {90, 0, 0, 0, 0}, kZero,
       {90, 0, 0, 0, 0}, {384, 0, 0, 0}, {90, 0, 0, 0, 0}},
      {"SatClampedLow", kOtherRevision, kAllFields, {0, -60, 0, 0, 0}, kZero, {0, -50, 0, 0, 0},
       {0, 0xC1, 0, 0}, {0, -49, 0, 0, 0}},
      {"SatHalf", kOtherRevision, kAllFields, {0, 50, 0, 0, 0}, kZero, {0, 50, 0, 0, 0},
       {0, 0x3F, 0, 0}, {0, 49, 0, 0, 0}},
      {"SatMax", kOtherRevision, kAllFields, {0, 150, 0, 0, 0}, kZero, {0, 100, 0, 0, 0},
       {0, 0x7F, 0, 0}, {0, 100, 0, 0, 0}},
      {"SatMinusOne", kOtherRevision, kAllFields, {0, -1, 0, 0, 0}, kZero, {0, -1, 0, 0, 0},
       {0, 0xFF, 0, 0}, kZero},
      {"FloorWithThreshold", kOtherRevision, kAllFields | PA_NATIVE_SAT_FLOOR,
       {0, 77, 0, 0, 100}, kZero, {0, -500, 0, 0, 100}, {0, 0x7FC0, 0, 0}, {0, -50, 0, 0, 49}},
      {"FloorWithoutSatBit", kOtherRevision, PA_NATIVE_SAT_FLOOR, {0, 77, 0, 0, 0},
       {0, 30, 0, 0, 0}, {0, -500, 0, 0, 0}, {0, 0xC0, 0, 0}, {0, -50, 0, 0, 0}},
      {"ThreshMax", kOtherRevision, kAllFields, {0, 0, 0, 0, 100}, kZero, {0, 0, 0, 0, 100},
       {0, 0x7F00, 0, 0}, {0, 0, 0, 0, 49}},
      {"ThreshHalf", kOtherRevision, kAllFields, {0, 0, 0, 0, 50}, kZero, {0, 0, 0, 0, 50},
       {0, 0x3F00, 0, 0}, {0, 0, 0, 0, 24}},
      {"ThreshClampedLow", kOtherRevision, kAllFields, {0, 0, 0, 0, -5}, kZero, kZero,
       {0, 0, 0, 0}, kZero},
      {"ThreshClampedHigh", kOtherRevision, kAllFields, {0, 0, 0, 0, 120}, kZero,
       {0, 0, 0, 0, 100}, {0, 0x7F00, 0, 0}, {0, 0, 0, 0, 49}},
      {"ValueAndContrast", kOtherRevision, kAllFields, {0, 0, -150, 50, 0}, kZero,
       {0, 0, -100, 50, 0}, {0, 0, -127, 63}, {0, 0, -100, 49, 0}},
      {"ValueAndContrastNegative", kOtherRevision, kAllFields, {0, 0, -50, 150, 0}, kZero,
       {0, 0, -50, 100, 0}, {0, 0, -63, 127}, {0, 0, -49, 100, 0}},
      {"AllFromCurrent", kOtherRevision, 0, {11, 22, 33, 44, 55}, {200, -60, -150, 150, 120},
       {180, -50, -100, 100, 100}, {768, 0x7FC1, -127, 127}, {180, -49, -100, 100, 49}},
      {"CurrentShiftedToo", kShiftRevision, 0, {11, 22, 33, 44, 55}, {90, 0, 0, 0, 0},
       {-270, 0, 0, 0, 0}, {-1152, 0, 0, 0}, {-270, 0, 0, 0, 0}},
      {"OnlyChangedFromNative", kOtherRevision, PA_NATIVE_SAT | PA_NATIVE_CONT,
       {11, 22, 33, 44, 55}, {1, 2, 3, 4, 5}, {1, 22, 3, 44, 5}, {4, 0x61B, 3, 55},
       {0, 21, 2, 43, 2}},
      {"OtherBitsIgnored", kOtherRevision, 0xFFFFFF80u | PA_NATIVE_HUE, {45, 0, 0, 0, 0},
       {9, 9, 9, 9, 9}, {45, 9, 9, 9, 9}, {192, 0x0B0B, 11, 11}, {45, 8, 8, 8, 4}},
  };
  // clang-format on
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for each row, because the same hue gives different words on different revisions: 90
    // becomes 384 on most rows' revision and -1152, from -270, on the shifting one.
    use_revision(c.revision);
    // Non-zero starting words show that the encoder writes all four, zeros included.
    pa_ker_params ker{0x11, 0x22, 0x33, 0x44};
    pa_glb_native_params native = c.native;
    // The encoder takes the change bits by pointer and can rewrite them, so it works on a copy of
    // the row's value.
    uint32_t bits = c.change_bits;
    ASSERT_EQ(display_pp_pa_glb_native_to_ker_params(&ker, &native, &c.current, &bits), 0);
    EXPECT_EQ(native, c.encoded);
    EXPECT_EQ(ker, c.ker);
    EXPECT_EQ(bits, c.change_bits) << "only the disable path rewrites the change bits";
    EXPECT_EQ(decoded_v1(ker), c.decoded);
  }
  // A single check after the loop covers the log of the whole table.
  EXPECT_EQ(logged(), std::vector<LogLine>{});
}

// A client keeps what the encoder wrote back as the settings in force and passes it in again
// (change bits 0): on the shift revision that must give the same four words for every hue.
TEST_F(PaV1, WrittenBackSettingsEncodeToTheSameWords) {
  use_revision(kShiftRevision);
  // Hue 90 is written back as -270. Passed in as current, it has to be recognised as already
  // shifted, which gives -1152 both times; clamped like an ordinary hue it would become -180 and
  // the word -768.
  for (int32_t hue = -180; hue <= 180; ++hue) {
    SCOPED_TRACE(hue);
    pa_ker_params first{};
    pa_glb_native_params native{hue, 40, -30, 20, 60};
    uint32_t bits = kAllFields;
    ASSERT_EQ(display_pp_pa_glb_native_to_ker_params(&first, &native, &kZero, &bits), 0);

    const pa_glb_native_params written_back = native;
    pa_ker_params again{};
    // With no change bits set these zeros are ignored and the settings come from written_back, so
    // a non-zero setting that ends up as 0 here wasn't merged.
    pa_glb_native_params unchanged{0, 0, 0, 0, 0};
    bits = 0;
    ASSERT_EQ(display_pp_pa_glb_native_to_ker_params(&again, &unchanged, &written_back, &bits), 0);
    EXPECT_EQ(again, first);
    EXPECT_EQ(unchanged, written_back);
  }
}

// Disable wins over the other change bits, even when all 32 are set. It replaces the caller's
// change bits with the kernel's disable operation and zeroes native, but the four words keep their
// old contents.
TEST_F(PaV1, DisableRewritesTheChangeBitsAndLeavesTheWords) {
  // No capability node: the disable path must not ask for the revision.
  for (uint32_t bits : {PA_NATIVE_DISABLE | PA_NATIVE_HUE, UINT32_C(0xFFFFFFFF)}) {
    pa_ker_params ker{0x11, 0x22, 0x33, 0x44};
    pa_glb_native_params native{1, 2, 3, 4, 5};
    const pa_glb_native_params current{6, 7, 8, 9, 10};
    EXPECT_EQ(display_pp_pa_glb_native_to_ker_params(&ker, &native, &current, &bits), 0);
    EXPECT_EQ(bits, PA_KER_OP_DISABLE);
    EXPECT_EQ(native, kZero);
    EXPECT_EQ(ker, (pa_ker_params{0x11, 0x22, 0x33, 0x44}));
  }
  // With no revision set up, an attempt to read it would have logged failures, so an empty log
  // shows that the disable path returned before that step.
  EXPECT_EQ(logged(), std::vector<LogLine>{});

  // Handed in again, the word 8 is an ordinary conversion with only PA_NATIVE_CONT set.
  use_revision(kOtherRevision);
  // The disable operation has the same value as PA_NATIVE_CONT. A caller therefore has to set the
  // change bits afresh before the next conversion; reused as they are, they take contrast from
  // native and the other four settings from current.
  uint32_t bits = PA_KER_OP_DISABLE;
  pa_ker_params ker{};
  pa_glb_native_params native{1, 2, 3, 50, 5};
  const pa_glb_native_params current{6, 7, 8, 9, 10};
  EXPECT_EQ(display_pp_pa_glb_native_to_ker_params(&ker, &native, &current, &bits), 0);
  EXPECT_EQ(native, (pa_glb_native_params{6, 7, 8, 50, 10}));
  // 50 * 127 / 100 is 63.5, truncated to 63.
  EXPECT_EQ(ker.cont_word, 63);
}

// No revision is set up, so reading it fails. The merge has already happened by then: native holds
// 500 and 3 from the caller and 700, 9 and 10 from current. Clamping and forming the words come
// after the read and aren't reached.
TEST_F(PaV1, UnreadableRevisionLeavesMergedSettingsAndWords) {
  pa_ker_params ker{0x11, 0x22, 0x33, 0x44};
  pa_glb_native_params native{500, 2, 3, 4, 5};
  const pa_glb_native_params current{6, 700, 8, 9, 10};
  uint32_t bits = PA_NATIVE_HUE | PA_NATIVE_VAL;
  EXPECT_EQ(display_pp_pa_glb_native_to_ker_params(&ker, &native, &current, &bits), -1);
  EXPECT_EQ(native, (pa_glb_native_params{500, 700, 3, 9, 10})) << "merged, not clamped";
  EXPECT_EQ(ker, (pa_ker_params{0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(bits, PA_NATIVE_HUE | PA_NATIVE_VAL);
  EXPECT_EQ(logged(), (std::vector<LogLine>{caps_log::kOpenFailed, caps_log::kRevisionFailed}));
}

TEST_F(PaV1, NullArgumentsWriteNothing) {
  use_revision(kOtherRevision);
  pa_ker_params ker{0x11, 0x22, 0x33, 0x44};
  pa_glb_native_params native{1, 2, 3, 4, 5};
  const pa_glb_native_params current{6, 7, 8, 9, 10};
  // The disable bit is included so that a null check placed after the disable path would show: the
  // change bits would be rewritten and native zeroed.
  uint32_t bits = PA_NATIVE_DISABLE | kAllFields;
  EXPECT_EQ(display_pp_pa_glb_native_to_ker_params(nullptr, &native, &current, &bits), -1);
  EXPECT_EQ(display_pp_pa_glb_native_to_ker_params(&ker, nullptr, &current, &bits), -1);
  EXPECT_EQ(display_pp_pa_glb_native_to_ker_params(&ker, &native, nullptr, &bits), -1);
  EXPECT_EQ(display_pp_pa_glb_native_to_ker_params(&ker, &native, &current, nullptr), -1);
  EXPECT_EQ(bits, PA_NATIVE_DISABLE | kAllFields);
  EXPECT_EQ(native, (pa_glb_native_params{1, 2, 3, 4, 5}));
  EXPECT_EQ(ker, (pa_ker_params{0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(display_pp_pa_glb_ker_to_native_params(nullptr, &native), -1);
  EXPECT_EQ(display_pp_pa_glb_ker_to_native_params(&ker, nullptr), -1);
  EXPECT_EQ(native, (pa_glb_native_params{1, 2, 3, 4, 5}));
}

// Hue is a signed 12-bit field: 0xD00 is -768, so -180, and 0x7FF is 2047, which gives 479 because
// the decoder doesn't clamp. Saturation, value and contrast are signed low bytes, while the
// threshold is the unsigned second byte, so 0xFF80 holds saturation -128 and threshold 255. Higher
// bits are ignored, as the row starting with 0x7FFFF7FF shows.
TEST_F(PaV1, DecoderReadsOnlyTheBitsItOwns) {
  const struct {
    pa_ker_params ker;
    pa_glb_native_params native;
    // clang-format off
  } cases[] = {
      {{0x00000D00, 0, 0, 0}, {-180, 0, 0, 0, 0}},    // a positive word with bit 11 set
      {{0, 0, 0x80, 0}, {0, 0, -100, 0, 0}},          // -128 * 100 / 127 truncates to -100
      {{0, 0xFF80, 0, 0}, {0, -100, 0, 0, 100}},      // threshold byte on the 255 scale
      {{0x7FFFF7FF, 0xFFFF0000, 0x7FFFFF7F, static_cast<int32_t>(0x800000FF)},
       {479, 0, 100, 0, 0}},
      {{static_cast<int32_t>(0xFFFFF800), 0x00C0, -127, 1}, {-480, -50, -100, 0, 0}},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(decoded_v1(c.ker), c.native);
  }
}

// Every setting across more than its domain, on both kinds of revision, and from settings in
// force that differ: what every v1 encoding must satisfy (support/invariants.h).
TEST_F(PaV1, WholeDomainInvariants) {
  for (const int32_t rev : {kOtherRevision, kShiftRevision}) {
    use_revision(rev);
    // Going to 400 on both sides takes in the shifted hues -359..-181 as well as values beyond
    // them that must clamp.
    for (int32_t x = -400; x <= 400; ++x) {
      // Three ways through the merge: settings from native, the same with the saturation floor on
      // top, and, with no bits set, settings from current.
      for (const uint32_t bits : {kAllFields, kAllFields | PA_NATIVE_SAT_FLOOR, UINT32_C(0)}) {
        // The change bits go in twice: the encoder works on one copy, and the other keeps the
        // value from before the call.
        V1Encoding e{rev == kShiftRevision, bits, bits, {}, {}, {x, x, x, x, x}};
        const pa_glb_native_params current{-x, x / 2, -x / 3, x, -x / 4};
        ASSERT_EQ(display_pp_pa_glb_native_to_ker_params(&e.ker_after, &e.native_after, &current,
                                                         &e.bits_after),
                  0);
        // A null result means that no rule was broken; otherwise the assertion prints the returned
        // text, so the failing rule appears next to the inputs.
        ASSERT_STREQ(v1_encoding_fault(e), nullptr)
            << "revision " << rev << ", setting " << x << ", bits 0x" << std::hex << bits;
      }
    }
  }
}

// The testing archive's encoder on a given revision is the public one's own step: for every
// setting, on both kinds of revision, with and without the floor, the same words and the same
// written-back settings as a conversion on a device of that revision.
TEST_F(PaV1, EncoderOnARevisionIsThePublicEncoder) {
  for (const int32_t rev : {kOtherRevision, kShiftRevision}) {
    use_revision(rev);
    for (int32_t x = -400; x <= 400; ++x) {
      for (const uint32_t bits : {kAllFields, kAllFields | PA_NATIVE_SAT_FLOOR}) {
        pa_glb_native_params by_device{x, -x, x / 2, -x / 3, x + 7};
        pa_glb_native_params on_revision = by_device;
        pa_ker_params device_words{1, 2, 3, 4};
        pa_ker_params revision_words{5, 6, 7, 8};
        uint32_t change_bits = bits;
        ASSERT_EQ(
            display_pp_pa_glb_native_to_ker_params(&device_words, &by_device, &kZero, &change_bits),
            0);
        ASSERT_EQ(
            display_pp_testing_pa_v1_encode_on_revision(&revision_words, &on_revision, bits, rev),
            0);
        EXPECT_EQ(revision_words, device_words) << "revision " << rev << ", setting " << x;
        EXPECT_EQ(on_revision, by_device) << "revision " << rev << ", setting " << x;
      }
    }
  }
  pa_glb_native_params native{};
  pa_ker_params ker{};
  EXPECT_EQ(display_pp_testing_pa_v1_encode_on_revision(nullptr, &native, 0, kShiftRevision), -1);
  EXPECT_EQ(display_pp_testing_pa_v1_encode_on_revision(&ker, nullptr, 0, kShiftRevision), -1);
}

}  // namespace
}  // namespace dpp::testing

// SPDX-License-Identifier: Apache-2.0
// Second-generation global picture adjustment: in-place updates of the kernel record.
#include "support/gtest.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "display_pp.h"
#include "support/invariants.h"
#include "support/records.h"

namespace {

// Checks the second-generation global encoder, which updates a kernel record in place, and its
// decoder. For a set change bit the encoder clamps the native setting, writes its bits and
// switches on a pair of flags; for a clear bit it copies current into native and leaves the word
// alone, so a record can gather settings over several calls. The decoder fills just the fields
// whose valid flag is set. Saturation and threshold share a word and a flag pair. Most tests
// compare complete records, because the memory-colour blocks must survive a global update.
constexpr pa_glb_native_params kZero{0, 0, 0, 0, 0};
// Floor and disable are kept apart because they take precedence: the floor over the saturation
// setting, disable over the whole conversion.
constexpr uint32_t kAllFields =
    PA_NATIVE_HUE | PA_NATIVE_SAT | PA_NATIVE_VAL | PA_NATIVE_CONT | PA_NATIVE_SAT_THRESH;

// A record whose memory-colour blocks hold a recognisable pattern.
pa_v2_ker_params patterned_record(uint32_t flags) {
  // Zero-initialised, so the global words in front start at 0. The loop fills words 5 to 19, the
  // three memory-colour blocks, and puts the word's index in the low bits so that a misplaced word
  // can be recognised.
  pa_v2_ker_params ker{};
  uint32_t* words = reinterpret_cast<uint32_t*>(&ker);
  for (uint32_t i = 5; i < 20; ++i) words[i] = 0xA5000000u | i;
  ker.flags = flags;
  return ker;
}

// One row of the table: the inputs, the settings left in native, the five global words expected
// afterwards and what they decode to. Words the change bits don't touch are expected to stay 0,
// their starting value.
struct EncodeCase {
  const char* name;
  uint32_t change_bits;
  pa_glb_native_params native;
  // Saturation and threshold share this word, so changing one must keep the other's byte; the
  // starting value makes that visible.
  uint32_t sat_word_before;
  // Native after the call, with the changed setting clamped. The floor leaves -500 here whatever
  // saturation was passed in.
  pa_glb_native_params encoded;
  uint32_t flags;  // from a record whose flags were 0
  uint32_t hue_word, sat_word, val_word, cont_word;
  pa_glb_native_params decoded;  // decoded into a record of 7s
};

// Negative saturation has 65 steps and positive 127: -50 gives -32 (0xE0), which the decoder reads
// on the 127 scale as -25, and -1 truncates to 0. The threshold uses a scale of 255, so 99 gives
// 252 (0xFC) and reads back as 98. The floor writes 0xDF and keeps the threshold byte; bits 16-31
// are cleared, so 0xAA5A40 becomes 0x5ADF.
TEST(PaV2, EncodesAndDecodes) {
  // A field the decoder has to skip keeps its 7. Rows that change saturation or threshold decode
  // both, since the two depend on the same valid flag.
  constexpr pa_glb_native_params kSevens{7, 7, 7, 7, 7};
  // clang-format off
  const EncodeCase cases[] = {
      {"HueClampedHigh", PA_NATIVE_HUE, {200, 0, 0, 0, 0}, 0, {180, 0, 0, 0, 0}, 0x1010, 0x300,
       0, 0, 0, {180, 7, 7, 7, 7}},
      {"HueClampedLow", PA_NATIVE_HUE, {-200, 0, 0, 0, 0}, 0, {-180, 0, 0, 0, 0}, 0x1010, 0xD00,
       0, 0, 0, {-180, 7, 7, 7, 7}},
      {"HueTruncates", PA_NATIVE_HUE, {-179, 0, 0, 0, 0}, 0, {-179, 0, 0, 0, 0}, 0x1010, 0xD05,
       0, 0, 0, {-178, 7, 7, 7, 7}},
      {"HueMinusOne", PA_NATIVE_HUE, {-1, 0, 0, 0, 0}, 0, {-1, 0, 0, 0, 0}, 0x1010, 0xFFC, 0, 0,
       0, {0, 7, 7, 7, 7}},
      {"SatNegativeKeepsThreshold", PA_NATIVE_SAT, {0, -60, 0, 0, 0}, 0x5A00, {0, -50, 0, 0, 0},
       0x2020, 0, 0x5AE0, 0, 0, {7, -25, 7, 7, 35}},
      {"SatMinusOne", PA_NATIVE_SAT, {0, -1, 0, 0, 0}, 0, {0, -1, 0, 0, 0}, 0x2020, 0, 0x00, 0, 0,
       {7, 0, 7, 7, 0}},
      {"SatMinusTwo", PA_NATIVE_SAT, {0, -2, 0, 0, 0}, 0, {0, -2, 0, 0, 0}, 0x2020, 0, 0xFF, 0, 0,
       {7, 0, 7, 7, 0}},
      // Negative saturation on the 65-step scale at more points than its ends.
      {"SatMinusForty", PA_NATIVE_SAT, {0, -40, 0, 0, 0}, 0, {0, -40, 0, 0, 0}, 0x2020, 0, 0xE6,
       0, 0, {7, -20, 7, 7, 0}},
      {"SatMinusThirty", PA_NATIVE_SAT, {0, -30, 0, 0, 0}, 0, {0, -30, 0, 0, 0}, 0x2020, 0, 0xED,
       0, 0, {7, -14, 7, 7, 0}},
      {"SatMinusTwenty", PA_NATIVE_SAT, {0, -20, 0, 0, 0}, 0, {0, -20, 0, 0, 0}, 0x2020, 0, 0xF3,
       0, 0, {7, -10, 7, 7, 0}},
      // Saturation alone and the threshold alone over a word with every bit set: the other byte
      // is kept exactly and bits 16-31 are cleared.
      {"SatAloneOverFullWord", PA_NATIVE_SAT, {0, 50, 0, 0, 0}, 0xFFFFFFFF, {0, 50, 0, 0, 0},
       0x2020, 0, 0xFF3F, 0, 0, {7, 49, 7, 7, 100}},
      {"ThreshAloneOverFullWord", PA_NATIVE_SAT_THRESH, {0, 0, 0, 0, 50}, 0xFFFFFFFF,
       {0, 0, 0, 0, 50}, 0x2020, 0, 0x7FFF, 0, 0, {7, 0, 7, 7, 49}},
      {"SatHalf", PA_NATIVE_SAT, {0, 50, 0, 0, 0}, 0, {0, 50, 0, 0, 0}, 0x2020, 0, 0x3F, 0, 0,
       {7, 49, 7, 7, 0}},
      {"SatMax", PA_NATIVE_SAT, {0, 130, 0, 0, 0}, 0, {0, 100, 0, 0, 0}, 0x2020, 0, 0x7F, 0, 0,
       {7, 100, 7, 7, 0}},
      {"FloorAlone", PA_NATIVE_SAT_FLOOR, {0, 40, 0, 0, 0}, 0xAA5A40, {0, -500, 0, 0, 0}, 0x2020,
       0, 0x5ADF, 0, 0, {7, -25, 7, 7, 35}},
      {"FloorBeatsSat", PA_NATIVE_SAT | PA_NATIVE_SAT_FLOOR, {0, 40, 0, 0, 0}, 0xAA5A40,
       {0, -500, 0, 0, 0}, 0x2020, 0, 0x5ADF, 0, 0, {7, -25, 7, 7, 35}},
      {"ThreshMax", PA_NATIVE_SAT_THRESH, {0, 0, 0, 0, 100}, 0xAA5A40, {0, 0, 0, 0, 100}, 0x2020,
       0, 0xFF40, 0, 0, {7, 50, 7, 7, 100}},
      {"Thresh99", PA_NATIVE_SAT_THRESH, {0, 0, 0, 0, 99}, 0xAA5A40, {0, 0, 0, 0, 99}, 0x2020, 0,
       0xFC40, 0, 0, {7, 50, 7, 7, 98}},
      {"ThreshHalf", PA_NATIVE_SAT_THRESH, {0, 0, 0, 0, 50}, 0xAA5A40, {0, 0, 0, 0, 50}, 0x2020, 0,
       0x7F40, 0, 0, {7, 50, 7, 7, 49}},
      {"ThreshClampedLow", PA_NATIVE_SAT_THRESH, {0, 0, 0, 0, -5}, 0xAA5A40, kZero, 0x2020, 0,
       0x0040, 0, 0, {7, 50, 7, 7, 0}},
      {"SatThenThresh", PA_NATIVE_SAT | PA_NATIVE_SAT_THRESH, {0, 100, 0, 0, 100}, 0xAA5A40,
       {0, 100, 0, 0, 100}, 0x2020, 0, 0xFF7F, 0, 0, {7, 100, 7, 7, 100}},
      {"ValueClamped", PA_NATIVE_VAL, {0, 0, -150, 0, 0}, 0, {0, 0, -100, 0, 0}, 0x4040, 0, 0,
       0x81, 0, {7, 7, -100, 7, 7}},
      {"ValueNegative", PA_NATIVE_VAL, {0, 0, -50, 0, 0}, 0, {0, 0, -50, 0, 0}, 0x4040, 0, 0, 0xC1,
       0, {7, 7, -49, 7, 7}},
      {"ContrastHalf", PA_NATIVE_CONT, {0, 0, 0, 50, 0}, 0, {0, 0, 0, 50, 0}, 0x8080, 0, 0, 0,
       0x3F, {7, 7, 7, 49, 7}},
      {"ContrastClamped", PA_NATIVE_CONT, {0, 0, 0, 300, 0}, 0, {0, 0, 0, 100, 0}, 0x8080, 0, 0, 0,
       0x7F, {7, 7, 7, 100, 7}},
      {"AllFields", kAllFields, {-90, -50, 100, -100, 20}, 0, {-90, -50, 100, -100, 20}, 0xF0F0,
       0xE80, 0x33E0, 0x7F, 0x81, {-90, -25, 100, -100, 20}},
      {"OtherBitsIgnored", 0xFFFFFF80u | PA_NATIVE_VAL, {0, 0, 10, 0, 0}, 0, {0, 0, 10, 0, 0},
       0x4040, 0, 0, 0x0C, 0, {7, 7, 9, 7, 7}},
  };
  // clang-format on
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    pa_v2_ker_params ker = patterned_record(0);
    ker.sat_word = c.sat_word_before;
    // Copied before the call and patched below with the five global words, so the comparison also
    // proves that the memory-colour pattern is unchanged.
    pa_v2_ker_params expected = ker;
    pa_glb_native_params native = c.native;
    const pa_glb_native_params current = kZero;
    ASSERT_EQ(display_pp_pa_v2_glb_native_to_ker_params(&ker, &native, &current, c.change_bits), 0);
    EXPECT_EQ(native, c.encoded);
    expected.flags = c.flags;
    expected.hue_word = c.hue_word;
    expected.sat_word = c.sat_word;
    expected.val_word = c.val_word;
    expected.cont_word = c.cont_word;
    EXPECT_EQ(ker, expected);
    EXPECT_EQ(decoded_v2(ker, kSevens), c.decoded);
  }
}

// Every value of each field alone, over records whose words are all ones, all zeros and two
// alternating patterns: the field's bits hold the code the header documents, every other bit
// of the record is what it was, bits 16-31 of sat_word aside (cleared).
TEST(PaV2, EachFieldWritesItsBitsAndKeepsTheRest) {
  // Describes one setting through member pointers, so that a single loop can drive the five of
  // them. The code function states the scale separately from the encoder, which gives the test
  // something independent to compare with.
  struct Field {
    const char* name;
    uint32_t change_bit;
    int32_t pa_glb_native_params::*setting;
    int32_t min, max;
    uint32_t pa_v2_ker_params::*word;
    uint32_t written_mask;  // bits of the word the field owns
    uint32_t flags;
    uint32_t (*code)(int32_t);  // the field's bits for a setting in range
  };
  const Field fields[] = {
      {"hue", PA_NATIVE_HUE, &pa_glb_native_params::hue, -180, 180, &pa_v2_ker_params::hue_word,
       0xFFFFFFFF, 0x1010, [](int32_t v) { return static_cast<uint32_t>(v * 768 / 180) & 0xFFF; }},
      {"saturation", PA_NATIVE_SAT, &pa_glb_native_params::saturation, -50, 100,
       &pa_v2_ker_params::sat_word, 0xFFFF00FF, 0x2020,
       [](int32_t v) {
         // Truncation happens before the mask: -50 gives -32, whose low byte is 0xE0, and -1 gives
         // 0, not 0xFF.
         return static_cast<uint32_t>(v < 0 ? v * 65 / 100 : v * 127 / 100) & 0xFF;
       }},
      {"sat_thresh", PA_NATIVE_SAT_THRESH, &pa_glb_native_params::sat_thresh, 0, 100,
       &pa_v2_ker_params::sat_word, 0xFFFFFF00, 0x2020,
       [](int32_t v) { return static_cast<uint32_t>(v * 255 / 100) << 8; }},
      {"value", PA_NATIVE_VAL, &pa_glb_native_params::value, -100, 100, &pa_v2_ker_params::val_word,
       0xFFFFFFFF, 0x4040, [](int32_t v) { return static_cast<uint32_t>(v * 127 / 100) & 0xFF; }},
      {"contrast", PA_NATIVE_CONT, &pa_glb_native_params::contrast, -100, 100,
       &pa_v2_ker_params::cont_word, 0xFFFFFFFF, 0x8080,
       [](int32_t v) { return static_cast<uint32_t>(v * 127 / 100) & 0xFF; }},
  };
  for (const Field& field : fields) {
    for (const uint32_t background : {0u, 0xFFFFFFFFu, 0xAAAAAAAAu, 0x55555555u}) {
      for (int32_t v = field.min; v <= field.max; ++v) {
        SCOPED_TRACE(::testing::Message()
                     << field.name << " " << v << " over " << std::hex << background);
        pa_v2_ker_params ker;
        // memset takes a single byte, which is enough because each background is one byte repeated
        // four times.
        memset(&ker, static_cast<int>(background & 0xFF), sizeof(ker));
        pa_v2_ker_params expected = ker;
        pa_glb_native_params native = kZero;
        native.*field.setting = v;
        ASSERT_EQ(
            display_pp_pa_v2_glb_native_to_ker_params(&ker, &native, &kZero, field.change_bit), 0);
        // Or-ed in rather than assigned: flags that the background had already set must stay set.
        expected.flags |= field.flags;
        // Clears the bits the field owns and inserts its code. For saturation 50 over all ones,
        // the mask 0xFFFF00FF leaves 0xFF00 and the code 0x3F makes it 0xFF3F; the cleared upper
        // half comes from the mask as well.
        expected.*field.word = (background & ~field.written_mask) | field.code(v);
        EXPECT_EQ(ker, expected);
      }
    }
  }
}

// With no change bits set the call just copies current into native. Out-of-range settings such as
// 500 and -500 come through as they are, and the record, flags included, stays as it was.
TEST(PaV2, UnchangedFieldsComeFromCurrentAndKeepTheirWords) {
  pa_v2_ker_params ker = patterned_record(0x0F0F);
  ker.hue_word = 0x123;
  ker.sat_word = 0x4567;
  ker.val_word = 0x89;
  ker.cont_word = 0xAB;
  const pa_v2_ker_params before = ker;
  pa_glb_native_params native{1, 2, 3, 4, 5};
  const pa_glb_native_params current{500, -500, 300, -300, 200};
  EXPECT_EQ(display_pp_pa_v2_glb_native_to_ker_params(&ker, &native, &current, 0), 0);
  EXPECT_EQ(native, current) << "copied, not clamped";
  EXPECT_EQ(ker, before);
}

// Disable wins over the field bits passed with it. It zeroes native and the four setting words and
// clears the global flags, while the memory-colour blocks and the remaining flag bits stay.
TEST(PaV2, DisableClearsExactlyTheGlobalFlags) {
  // All-ones alone can't tell clearing the global flags from overwriting the word.
  for (const uint32_t flags : {UINT32_C(0xFFFFFFFF), UINT32_C(0x1234F0F0), UINT32_C(0xA05)}) {
    SCOPED_TRACE(flags);
    pa_v2_ker_params ker = patterned_record(flags);
    // All ones, so a word that disabling didn't clear would be visible.
    ker.hue_word = ker.sat_word = ker.val_word = ker.cont_word = 0xFFFFFFFF;
    pa_v2_ker_params expected = ker;
    // 0xA05 shares no bit with 0xF0F0, the flags the five settings switch on, so it stands for
    // flags that belong to something else in the record.
    expected.flags = flags & ~PA_V2_GLB_FLAGS;
    expected.hue_word = expected.sat_word = expected.val_word = expected.cont_word = 0;
    pa_glb_native_params native{1, 2, 3, 4, 5};
    const pa_glb_native_params current{6, 7, 8, 9, 10};
    EXPECT_EQ(display_pp_pa_v2_glb_native_to_ker_params(&ker, &native, &current,
                                                        PA_NATIVE_DISABLE | kAllFields),
              0);
    EXPECT_EQ(ker, expected);
    EXPECT_EQ(native, kZero);
    // Nothing is valid any more: decoding writes nothing.
    EXPECT_EQ(decoded_v2(ker, pa_glb_native_params{1, 2, 3, 4, 5}),
              (pa_glb_native_params{1, 2, 3, 4, 5}));
  }
}

// Decoding and re-encoding truncate twice, so a setting restored from the record drifts toward
// zero; a field passed with its change bit clear keeps its word. (The header and
// docs/design.md state these figures.)
TEST(PaV2, RoundTripsDriftUnlessUnchangedFieldsAreLeftAlone) {
  pa_v2_ker_params ker = patterned_record(0);
  pa_glb_native_params native{0, 60, 0, 0, 0};
  const pa_glb_native_params current{};
  ASSERT_EQ(display_pp_pa_v2_glb_native_to_ker_params(&ker, &native, &current, PA_NATIVE_SAT), 0);
  // 60 * 127 / 100 is 76.2, stored as 76; on the way back 76 * 100 / 127 is 59.8, cut to 59.
  EXPECT_EQ(ker.sat_word & 0xFFu, 76u);
  pa_glb_native_params read_back = decoded_v2(ker, kZero);
  EXPECT_EQ(read_back.saturation, 59);

  // Encoding what was read back loses a step...
  ASSERT_EQ(display_pp_pa_v2_glb_native_to_ker_params(&ker, &read_back, &current, PA_NATIVE_SAT),
            0);
  // 59 * 127 / 100 is 74.93, cut to 74, which then reads back as 58.
  EXPECT_EQ(ker.sat_word & 0xFFu, 74u);
  EXPECT_EQ(decoded_v2(ker, kZero).saturation, 58);

  // ...while the kept settings, passed with the change bit clear, leave the word as it is.
  const pa_v2_ker_params before = ker;
  // The settings from the first call now serve as current. With no change bits they are copied
  // into kept, so saturation is still 60 and not the 59 that was read back.
  pa_glb_native_params kept = native;
  ASSERT_EQ(display_pp_pa_v2_glb_native_to_ker_params(&ker, &kept, &native, 0), 0);
  EXPECT_EQ(ker, before);
  EXPECT_EQ(kept, native);
}

// Flags add up over calls: hue sets 0x1010 and value adds 0x4040, giving 0x5050. A decode fills
// the fields flagged so far and leaves the caller's numbers in the others.
TEST(PaV2, RecordGathersSettingsOverSeveralCalls) {
  pa_v2_ker_params ker = patterned_record(0);
  pa_glb_native_params native{90, 0, 0, 0, 0};
  pa_glb_native_params current{};
  ASSERT_EQ(display_pp_pa_v2_glb_native_to_ker_params(&ker, &native, &current, PA_NATIVE_HUE), 0);
  EXPECT_EQ(decoded_v2(ker, pa_glb_native_params{1, 2, 3, 4, 5}),
            (pa_glb_native_params{90, 2, 3, 4, 5}))
      << "only hue is valid";

  // The settings in force have to be handed over as current. Otherwise the next call, whose hue
  // bit is clear, would put 0 in native's hue, although the hue word itself would stay at 0x180.
  current = native;
  native.value = -50;
  ASSERT_EQ(display_pp_pa_v2_glb_native_to_ker_params(&ker, &native, &current, PA_NATIVE_VAL), 0);
  EXPECT_EQ(ker.flags, 0x5050u) << "the hue pair stays set";
  EXPECT_EQ(ker.hue_word, 0x180u);
  // Value -50 was stored as -63, and -63 * 100 / 127 is -49.6, cut to -49.
  EXPECT_EQ(decoded_v2(ker, pa_glb_native_params{1, 2, 3, 4, 5}),
            (pa_glb_native_params{90, 2, -49, 4, 5}));
}

// As signed bytes, 0x80 and 0xBF are -128 and -65, the two ends of the range below -64, and both
// read as the floor setting of -500. From 0xC0 (-64) up the byte is scaled by 100 / 127: -64 gives
// -50 and -63 gives -49.
TEST(PaV2, DecoderSaturationFloorAndOwnedBits) {
  const struct {
    uint32_t sat_byte;
    int32_t saturation;
  } cases[] = {{0x80, -500}, {0xBF, -500}, {0xC0, -50}, {0xC1, -49},
               {0xDF, -25},  {0xE0, -25},  {0x7F, 100}, {0x00, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sat_byte);
    pa_v2_ker_params ker = patterned_record(PA_V2_SAT_VALID);
    ker.sat_word = 0xFFFF0000u | c.sat_byte;  // bits 16-31 are not read
    EXPECT_EQ(decoded_v2(ker, kZero), (pa_glb_native_params{0, c.saturation, 0, 0, 0}));
  }
  // Valid flags decide what is read, and apply flags don't stand in for them. Hue uses its low 12
  // bits, here 0x800 or -2048, which gives -480 without clamping. Value uses its low byte, -128,
  // which gives -100. The low byte of contrast 0x100 is zero.
  pa_v2_ker_params ker = patterned_record(PA_V2_HUE_VALID | PA_V2_VAL_VALID | PA_V2_CONT_VALID |
                                          PA_V2_HUE_APPLY | PA_V2_SAT_APPLY);
  ker.hue_word = 0xFFFFF800;
  ker.val_word = 0xFFFFFF80;
  ker.cont_word = 0x100;
  ker.sat_word = 0x7F;  // SAT_VALID is clear: not read even though APPLY is set
  // Saturation 2 and threshold 5 are the caller's own numbers, kept because their shared valid
  // flag is clear.
  EXPECT_EQ(decoded_v2(ker, pa_glb_native_params{1, 2, 3, 4, 5}),
            (pa_glb_native_params{-480, 2, -100, 0, 5}));
}

// The null checks come before any write in both directions, so the record and the settings must be
// unchanged after the five failing calls.
TEST(PaV2, NullArgumentsWriteNothing) {
  pa_v2_ker_params ker = patterned_record(0xFFFFFFFF);
  const pa_v2_ker_params before = ker;
  pa_glb_native_params native{1, 2, 3, 4, 5};
  const pa_glb_native_params current{};
  EXPECT_EQ(display_pp_pa_v2_glb_native_to_ker_params(nullptr, &native, &current, kAllFields), -1);
  EXPECT_EQ(display_pp_pa_v2_glb_native_to_ker_params(&ker, nullptr, &current, kAllFields), -1);
  // Disabling produces zeros whatever current holds, yet a null current still fails, and it does
  // so before the record is cleared.
  EXPECT_EQ(display_pp_pa_v2_glb_native_to_ker_params(&ker, &native, nullptr, PA_NATIVE_DISABLE),
            -1);
  EXPECT_EQ(display_pp_pa_v2_glb_ker_to_native_params(nullptr, &native), -1);
  EXPECT_EQ(display_pp_pa_v2_glb_ker_to_native_params(&ker, nullptr), -1);
  EXPECT_EQ(ker, before);
  EXPECT_EQ(native, (pa_glb_native_params{1, 2, 3, 4, 5}));
}

// Every setting across more than its domain, each change-bit combination (disable included),
// on records full of random bits and on their complements, so that every bit the encoder doesn't
// own is seen both set and clear: what every v2 encoding must satisfy (support/invariants.h).
TEST(PaV2, WholeDomainInvariants) {
  // A fixed seed gives the same records on each run, so a failure can be reproduced.
  std::mt19937 random(20261222);
  // The change bits, floor and disable included, fit in seven bits, so 0 to 0x7F goes through
  // their combinations.
  for (uint32_t bits = 0; bits < 0x80; ++bits) {
    for (int32_t x = -300; x <= 300; ++x) {
      pa_v2_ker_params ker;
      pa_v2_ker_params inverted;
      uint32_t* words = reinterpret_cast<uint32_t*>(&ker);
      uint32_t* inverted_words = reinterpret_cast<uint32_t*>(&inverted);
      for (size_t i = 0; i < sizeof(ker) / sizeof(uint32_t); ++i) {
        words[i] = static_cast<uint32_t>(random());
        inverted_words[i] = ~words[i];
      }
      for (const pa_v2_ker_params& before : {ker, inverted}) {
        // Current is the negative of native, so for a non-zero setting a field merged from the
        // wrong side has the wrong sign. The record goes in twice, once as the state before the
        // call and once as the copy the encoder changes.
        dpp::testing::V2Encoding e{bits, before, before, {-x, -x, -x, -x, -x}, {x, x, x, x, x}};
        ASSERT_EQ(display_pp_pa_v2_glb_native_to_ker_params(&e.ker_after, &e.native_after,
                                                            &e.current, bits),
                  0);
        // Null means that the encoding met the rules; otherwise the returned text is printed
        // together with the change bits and setting that caused it.
        ASSERT_STREQ(dpp::testing::v2_encoding_fault(e), nullptr)
            << "bits 0x" << std::hex << bits << std::dec << ", setting " << x;
      }
    }
  }
}

}  // namespace

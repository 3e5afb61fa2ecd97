// SPDX-License-Identifier: Apache-2.0
// Memory-colour conversion of the skin, sky and foliage blocks of the v2 kernel record.
#include "support/gtest.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "display_pp.h"
#include "private/mem_zones.h"
#include "support/device_test.h"
#include "support/invariants.h"
#include "support/records.h"

namespace dpp::testing {
namespace {

// Checks how one memory-colour setting (hue, saturation, value) is converted to and from a
// five-word block of the kernel record. The encoder clamps the settings in place, rescales
// saturation and value to 255, divides each amount by the degrees of the block's 11-bit hue offset
// and stores it as a signed 16-bit gain in 1/256 steps; the decoder multiplies back and truncates.
// Table cases pin exact words, then sweeps compare the results with shared invariants and with
// floating-point models. The log capture is emptied by each logged() call, so a log check covers
// what ran since the previous one.
constexpr const char kEncoder[] = "display_pp_pa_mem_native_to_ker_params";
constexpr const char kDecoder[] = "display_pp_pa_mem_ker_to_native_params";

// Rebuilds the debug line that either conversion logs when the block's hue offset comes to less
// than one degree; just the function name differs between the two directions.
LogLine notice(const char* function) {
  return debug_line(std::string(function) +
                    ": Hue offset found to be 0 using default = 15 instead");
}

// Views the record as 32-bit words, because the decoder takes a word pointer and an index. The
// skin, sky and foliage blocks start at words 5, 10 and 15.
uint32_t* words_of(pa_v2_ker_params& ker) { return reinterpret_cast<uint32_t*>(&ker); }

// The log seam is process-wide, so these tests use the device fixture for its log capture.
class MemColor : public DeviceTest {
 protected:
  // The result starts at -7 in each field, so a field the decoder leaves unwritten stands out. The
  // record can't be const, because decoding an offset below one degree rewrites that offset in the
  // block.
  pa_mem_native_params decode(pa_v2_ker_params& ker, uint32_t word_index) {
    pa_mem_native_params out{-7, -7, -7};
    EXPECT_EQ(display_pp_pa_mem_ker_to_native_params(words_of(ker), word_index, &out), 0);
    return out;
  }
};

// With offset 0 the encoder stores 64, which is 15 degrees, and divides by that. Hue 10 becomes 10
// / 15 * 256 = 170.67, rounded to 171 (0xAB). Saturation 20 is 51 on the 255 scale, then 870
// (0x366); value -30 is -76, then -1297 (0xFAEF). The last three words were zero and take the skin
// defaults.
TEST_F(MemColor, ZeroedRecordIsFilledWithDefaults) {
  pa_v2_ker_params ker{};
  pa_mem_native_params native{10, 20, -30};
  ASSERT_EQ(display_pp_pa_mem_native_to_ker_params(&ker, &native, PA_NATIVE_MEM_SKIN), 0);
  EXPECT_EQ(logged(), std::vector<LogLine>{notice(kEncoder)});
  EXPECT_EQ(ker.skin, (pa_mem_ker_params{0x00AB0040, 0xFAEF0366, 0x00C00540, 0xFF00, 0xFF00}));
  EXPECT_EQ(native, (pa_mem_native_params{10, 20, -30}));
  // The way back truncates twice: 870 * 15 / 256 is 50.98, cut to 50, and 50 * 100 / 255 is cut to
  // 19, one below the 20 that went in.
  EXPECT_EQ(decode(ker, 5), (pa_mem_native_params{10, 19, -29}));
  EXPECT_EQ(logged(), std::vector<LogLine>{}) << "offset 64 is a real offset for the decoder";
}

// One row of the block table: the block before and after encoding, the settings before and after
// clamping, and what the encoded block decodes to. The decoded settings can fall short of the
// clamped ones, because gains are rounded and decoding truncates.
struct BlockCase {
  const char* name;
  // With several zone bits set, one block is chosen in the order skin, sky, foliage: 0xE00 goes to
  // word 5 and 0xC00 to word 10. Bits outside the zones don't matter.
  uint32_t type;
  uint32_t word_index;  // where the encoder should have written, for decoding
  pa_mem_ker_params before;
  pa_mem_native_params native;
  pa_mem_native_params clamped;
  pa_mem_ker_params after;
  pa_mem_native_params decoded;
};

// A zero in one of the last three words is replaced by the zone's default, while a non-zero word
// is kept: in FoliageWidestOffset the 5 stays and the 0 becomes 0xFF00. In the same row offset
// word 0xFFFF is reduced to 0x07FF, which is 479 degrees, so a hue of 1 gives 0.53 and rounds up
// to 1.
TEST_F(MemColor, EncodesAndDecodesBlocks) {
  // clang-format off
  const BlockCase cases[] = {
      {"SkyClampedBothEnds", PA_NATIVE_MEM_SKY, 10, {0x80, 0, 0, 0, 0}, {-60, 150, -101},
       {-45, 100, -100}, {0xFE800080, 0xF7800880, 0x04C00340, 0xFF00, 0xFF00}, {-45, 100, -100}},
      {"FoliageWidestOffset", PA_NATIVE_MEM_FOLIAGE, 15, {0x1234FFFF, 0xDEAD, 0x11112222, 5, 0},
       {1, 1, 1}, {1, 1, 1}, {0x000107FF, 0x00010001, 0x11112222, 5, 0xFF00}, {1, 0, 0}},
      {"SkinSelectedFirst", 0xE00, 5, {0x40, 0, 1, 2, 3}, {45, 0, 0}, {45, 0, 0},
       {0x03000040, 0, 1, 2, 3}, {45, 0, 0}},
      {"SkyBeforeFoliage", 0xC00, 10, {0x40, 0, 1, 2, 3}, {45, 0, 0}, {45, 0, 0},
       {0x03000040, 0, 1, 2, 3}, {45, 0, 0}},
      {"ForeignSelectorBitsIgnored", 0xFFFFF800, 15, {0x40, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0},
       {0x40, 0, 0x02C00140, 0xFF00, 0xFF00}, {0, 0, 0}},
      {"RescaleTruncatesTowardZero", PA_NATIVE_MEM_SKIN, 5, {0x40, 0, 1, 1, 1}, {0, -1, 99},
       {0, -1, 99}, {0x40, 0x10CDFFDE, 1, 1, 1}, {0, 0, 98}},
      {"NarrowestOffsetSmallHue", PA_NATIVE_MEM_SKIN, 5, {0x7FF, 0, 1, 1, 1}, {-45, 0, 0},
       {-45, 0, 0}, {0xFFE807FF, 0, 1, 1, 1}, {-44, 0, 0}},
      {"BitsElevenToFifteenCleared", PA_NATIVE_MEM_SKY, 10, {0xFFFFF880, 0, 1, 1, 1}, {0, 0, 0},
       {0, 0, 0}, {0x00000080, 0, 1, 1, 1}, {0, 0, 0}},
      {"OneDegreeStillFits", PA_NATIVE_MEM_SKIN, 5, {0x5, 0, 1, 1, 1}, {45, 50, -50},
       {45, 50, -50}, {0x2D000005, 0x81007F00, 1, 1, 1}, {45, 49, -49}},
      // A gain beyond 16 bits saturates instead of wrapping to the other sign.
      {"OneDegreeGainSaturates", PA_NATIVE_MEM_SKIN, 5, {0x5, 0, 1, 1, 1}, {45, 51, -51},
       {45, 51, -51}, {0x2D000005, 0x80007FFF, 1, 1, 1}, {45, 49, -50}},
      {"OneDegreeFullScale", PA_NATIVE_MEM_FOLIAGE, 15, {0x8, 0, 1, 1, 1}, {-45, -100, 100},
       {-45, -100, 100}, {0xD3000008, 0x7FFF8000, 1, 1, 1}, {-45, -50, 49}},
  };
  // clang-format on
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    pa_v2_ker_params ker{};
    // A non-zero filler makes a stray write to another block or to the global words visible.
    std::memset(&ker, 0x5C, sizeof(ker));
    pa_mem_ker_params* block = reinterpret_cast<pa_mem_ker_params*>(words_of(ker) + c.word_index);
    *block = c.before;
    // Copied once the starting block is in place, so the expected record differs from the input by
    // nothing but the words of the chosen block.
    pa_v2_ker_params expected = ker;
    *reinterpret_cast<pa_mem_ker_params*>(words_of(expected) + c.word_index) = c.after;

    // The encoder writes the clamped settings back through its pointer, so it gets a copy and the
    // row stays intact.
    pa_mem_native_params native = c.native;
    ASSERT_EQ(display_pp_pa_mem_native_to_ker_params(&ker, &native, c.type), 0);
    EXPECT_EQ(native, c.clamped);
    EXPECT_EQ(ker, expected) << "only the chosen block changes";
    EXPECT_EQ(decode(ker, c.word_index), c.decoded);
    EXPECT_EQ(ker, expected) << "decoding a real offset writes nothing";
    EXPECT_EQ(logged(), std::vector<LogLine>{});
  }
}

// A rejected call returns -1 and logs one error. The last selector, 0xFFFFF1FF, has just the three
// zone bits of 0xE00 clear, so it selects nothing; the message prints it as a signed number,
// -3585.
TEST_F(MemColor, EncoderRejectsBadArgumentsAndWritesNothing) {
  pa_v2_ker_params ker{};
  std::memset(&ker, 0x5C, sizeof(ker));
  const pa_v2_ker_params before = ker;
  // These settings are out of range, so clamping ahead of the argument checks would show up as 45,
  // 100 and 100.
  pa_mem_native_params native{100, 200, 300};
  const struct {
    pa_v2_ker_params* ker;
    pa_mem_native_params* native;
    uint32_t type;
    std::string message;
    // clang-format off
  } cases[] = {
      {nullptr, &native, PA_NATIVE_MEM_SKIN, "display_pp_pa_mem_native_to_ker_params: Invalid Params"},
      {&ker, nullptr, PA_NATIVE_MEM_SKIN, "display_pp_pa_mem_native_to_ker_params: Invalid Params"},
      {&ker, &native, 0x40, "display_pp_pa_mem_native_to_ker_params: Invalid type = 64"},
      {&ker, &native, 0, "display_pp_pa_mem_native_to_ker_params: Invalid type = 0"},
      {&ker, &native, 0xFFFFF1FF,
       "display_pp_pa_mem_native_to_ker_params: Invalid type = -3585"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(display_pp_pa_mem_native_to_ker_params(c.ker, c.native, c.type), -1);
    EXPECT_EQ(logged(), std::vector<LogLine>{error_line(c.message)});
  }
  // The rows share one record and one set of settings, so a single comparison after the loop
  // catches a write by one of the rejected calls.
  EXPECT_EQ(ker, before);
  EXPECT_EQ(native, (pa_mem_native_params{100, 200, 300}));
}

// Offset 3 is below one degree, so the decoder stores 64 in the caller's word, clears bits 11-15
// and keeps the gain in the upper half. That gain, 0xFE80, is -384, and -384 * 15 / 256 is -22.5.
TEST_F(MemColor, DecoderRewritesOffsetsBelowOneDegree) {
  // Two words are enough here: the decoder takes its three settings from the hue word and the
  // saturation/value word of a block.
  uint32_t words[2] = {0xFE80F803, 0x12345678};
  pa_mem_native_params native{};
  EXPECT_EQ(display_pp_pa_mem_ker_to_native_params(words, 0, &native), 0);
  EXPECT_EQ(logged(), std::vector<LogLine>{notice(kDecoder)});
  EXPECT_EQ(words[0], 0xFE800040u);
  EXPECT_EQ(words[1], 0x12345678u);
  EXPECT_EQ(native.hue, -22) << "-22.5 truncates toward zero";
}

// At 479 degrees the largest gain gives 32767 * 479 / 256 = 61310, which is returned as it is, and
// 24043 on the scale of 100. A null pointer gives -1 without a log line, whereas the encoder logs
// Invalid Params.
TEST_F(MemColor, DecoderDoesNotClampAndFailsSilently) {
  uint32_t words[2] = {0x7FFF07FF, 0x80007FFF};
  pa_mem_native_params native{1, 2, 3};
  EXPECT_EQ(display_pp_pa_mem_ker_to_native_params(words, 0, &native), 0);
  EXPECT_EQ(native, (pa_mem_native_params{61310, 24043, -24043}));

  EXPECT_EQ(display_pp_pa_mem_ker_to_native_params(nullptr, 0, &native), -1);
  EXPECT_EQ(display_pp_pa_mem_ker_to_native_params(words, 0, nullptr), -1);
  EXPECT_EQ(native, (pa_mem_native_params{61310, 24043, -24043}));
  EXPECT_EQ(logged(), std::vector<LogLine>{});
}

// The maximum is the first argument. The record passed beside a null must keep its contents, so
// both pointers have to be checked before either is written.
TEST_F(MemColor, RangeQuery) {
  pa_mem_native_params max{7, 7, 7};
  pa_mem_native_params min{7, 7, 7};
  EXPECT_EQ(display_pp_get_mem_native_range(&max, &min), 0);
  EXPECT_EQ(max, (pa_mem_native_params{45, 100, 100}));
  EXPECT_EQ(min, (pa_mem_native_params{-45, -100, -100}));
  pa_mem_native_params untouched{1, 2, 3};
  EXPECT_EQ(display_pp_get_mem_native_range(nullptr, &untouched), -1);
  EXPECT_EQ(display_pp_get_mem_native_range(&untouched, nullptr), -1);
  EXPECT_EQ(untouched, (pa_mem_native_params{1, 2, 3}));
}

// Every hue offset, every setting across its domain, each zone, from a block whose bits 11-15
// are set: what every memory-colour encoding must satisfy (support/invariants.h), and one notice
// per encode below one degree.
TEST_F(MemColor, WholeDomainInvariants) {
  int notices = 0;
  for (uint32_t offset = 0; offset <= 0x7FF; ++offset) {
    const mem_zones::Zone& zone = mem_zones::kZones[offset % 3];
    // Running to 110 on both sides goes past the limits of 45 and 100, so clamping is covered as
    // well.
    for (int32_t x = -110; x <= 110; ++x) {
      MemEncoding e{zone.selector, 0, {}, {}, {x, x, x}, {x, x, x}};
      uint32_t* words = words_of(e.ker_before);
      // The values depend on position and offset, so a word that was moved or overwritten can be
      // told from its neighbours. The zone's first word has to be set after this loop, or the
      // chosen offset would be lost.
      for (uint32_t i = 0; i < 20; ++i) words[i] = 0x9E3779B9u * (i + 1) + offset;
      words[zone.word_index] = 0xF800u | offset;  // bits 11-15 set: they must be cleared
      e.ker_after = e.ker_before;
      e.result = display_pp_pa_mem_native_to_ker_params(&e.ker_after, &e.native_after, e.type);
      ASSERT_STREQ(mem_encoding_fault(e), nullptr) << "offset " << offset << ", setting " << x;
    }
    // Offsets 0 to 4 are below one degree. Each is counted once here and multiplied by the 221
    // settings below, which gives 5 * 221 = 1105 log lines.
    if (offset < 5) ++notices;
  }
  // One notice per encode below one degree; the decoder then sees offset 64 and says nothing.
  EXPECT_EQ(logged().size(), static_cast<size_t>(notices * 221));
}

// The library's integer gain arithmetic against the floating-point forms it replaced, through
// the conversions: every amount the encoder can form (hue -45..45, saturation and value -100..100
// rescaled to 255) at the degrees of every hue offset, and every 16-bit gain read back at the
// narrowest, the default and the widest offsets, and every offset at gains across the range.
int32_t float_gain(int32_t amount, uint32_t degrees) {
  const float q = static_cast<float>(amount) / static_cast<float>(degrees) * 256.0f;
  // The cast truncates toward zero, so the fraction keeps the sign of q and needs a check on each
  // side: 170.67 leaves 0.67 and goes up to 171, while -1297.07 leaves -0.07 and stays at -1297.
  int32_t whole = static_cast<int32_t>(q);
  const float fraction = q - static_cast<float>(whole);  // exact in float
  if (fraction >= 0.5f) ++whole;
  if (fraction <= -0.5f) --whole;
  // Limited to what the 16-bit field can hold: an amount of 130 at one degree would be 33280 and
  // becomes 32767.
  return whole < INT16_MIN ? INT16_MIN : (whole > INT16_MAX ? INT16_MAX : whole);
}

// A 16-bit gain field as the signed value it holds.
int32_t signed_half(uint32_t word) { return static_cast<int16_t>(word & 0xFFFFu); }

// Models the decoder: 0.00390625 is 1/256, and the cast truncates, so gain 171 at 15 degrees gives
// 10.02 and returns 10.
int32_t double_amount(int32_t gain, uint32_t degrees) {
  return static_cast<int32_t>(static_cast<double>(gain) * 0.00390625 *
                              static_cast<double>(degrees));
}

// The first hue offset of each whole degree, 1..479.
std::vector<uint32_t> offset_per_degree() {
  std::vector<uint32_t> offsets;
  for (uint32_t offset = 0; offset <= PA_MEM_HUE_OFFSET_MASK; ++offset) {
    const uint32_t d = PA_MEM_OFFSET_DEGREES(offset);
    // Offsets below one degree are dropped, since the conversions would replace them with the
    // default. Several offsets share a degree (5 and 8 both give 1), so an offset is kept when its
    // degree differs from that of the last one kept; this relies on equal degrees being adjacent.
    if (d != 0 && (offsets.empty() || PA_MEM_OFFSET_DEGREES(offsets.back()) != d)) {
      offsets.push_back(offset);
    }
  }
  return offsets;
}

// Runs the encoder at one offset per degree and the decoder on raw gains, against the float and
// double models. Saturation and value pass through x * 255 / 100 in integers before the model is
// applied, because that truncation is part of the expected result.
TEST(MemColorArithmetic, IntegerFormEqualsFloatingFormOverTheWholeDomain) {
  const std::vector<uint32_t> offsets = offset_per_degree();
  ASSERT_EQ(offsets.size(), 479u);
  for (const uint32_t offset : offsets) {
    const uint32_t d = PA_MEM_OFFSET_DEGREES(offset);
    for (int32_t x = -100; x <= 100; ++x) {
      pa_v2_ker_params ker{};
      ker.skin.hue_adjust = offset;
      pa_mem_native_params native{x / 2 - x / 10, x, -x};  // hue -40..40 on the way
      ASSERT_EQ(display_pp_pa_mem_native_to_ker_params(&ker, &native, PA_NATIVE_MEM_SKIN), 0);
      ASSERT_EQ(signed_half(ker.skin.hue_adjust >> 16), float_gain(native.hue, d)) << d;
      ASSERT_EQ(signed_half(ker.skin.sat_val_adjust), float_gain(x * 255 / 100, d)) << d;
      ASSERT_EQ(signed_half(ker.skin.sat_val_adjust >> 16), float_gain(-x * 255 / 100, d)) << d;
    }
    // The loop above reaches hues of -40 to 40; this one goes to the limits, through the sky
    // block.
    for (int32_t hue = PA_MEM_HUE_MIN; hue <= PA_MEM_HUE_MAX; ++hue) {
      pa_v2_ker_params ker{};
      ker.sky.hue_adjust = offset;
      pa_mem_native_params native{hue, 0, 0};
      ASSERT_EQ(display_pp_pa_mem_native_to_ker_params(&ker, &native, PA_NATIVE_MEM_SKY), 0);
      ASSERT_EQ(signed_half(ker.sky.hue_adjust >> 16), float_gain(hue, d)) << d;
    }
  }
  const auto read_back = [](int32_t gain, uint32_t offset) {
    // The mask keeps the 16-bit two's complement pattern, so -1 becomes 0xFFFF and doesn't spill
    // into the other half of the word.
    const auto field = static_cast<uint32_t>(gain) & 0xFFFFu;
    // The same gain goes into the hue, saturation and value fields, so one expected amount serves
    // the three checks below.
    uint32_t block[2] = {field << 16 | offset, field << 16 | field};
    pa_mem_native_params native{};
    EXPECT_EQ(display_pp_pa_mem_ker_to_native_params(block, 0, &native), 0);
    const uint32_t d = PA_MEM_OFFSET_DEGREES(offset);
    const int32_t amount = double_amount(gain, d);
    EXPECT_EQ(native.hue, amount) << "gain " << gain << ", degrees " << d;
    EXPECT_EQ(native.saturation, amount * 100 / 255) << "gain " << gain << ", degrees " << d;
    EXPECT_EQ(native.value, amount * 100 / 255) << "gain " << gain << ", degrees " << d;
  };
  for (const uint32_t offset : {offsets.front(), PA_MEM_DEFAULT_HUE_OFFSET, offsets.back()}) {
    for (int32_t gain = INT16_MIN; gain <= INT16_MAX; ++gain) read_back(gain, offset);
  }
  for (const uint32_t offset : offsets) {
    // Steps of 127 from -32768 end at 32764, so the top gain of 32767 needs its own call after the
    // loop.
    for (int32_t gain = INT16_MIN; gain <= INT16_MAX; gain += 127) read_back(gain, offset);
    read_back(INT16_MAX, offset);
  }
}

}  // namespace
}  // namespace dpp::testing

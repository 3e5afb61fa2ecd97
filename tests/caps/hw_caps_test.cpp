// SPDX-License-Identifier: Apache-2.0
// The capability cache: reading the driver's capability node and answering from the cache.
#include "support/gtest.h"

#include <optional>
#include <string>
#include <vector>

#include "display_pp.h"
#include "private/display_pp_testing.h"
#include "support/device_test.h"
#include "support/node_messages.h"

namespace dpp::testing {
namespace {

using namespace caps_log;

// One row of the node table: the bytes placed in the capability node and what the getters must
// then do. The test below runs once per row, starting from an empty cache. The revision and width
// fields are compared only when result is 0, so failing rows carry 0 there as filler.
struct NodeCase {
  const char* name;
  // Rows holding a zero byte pass an explicit length, because building a string from a plain
  // literal stops at the first zero. In ZeroByteEndsLine the 14 is 10 for "hw_rev=305", 1 for the
  // zero, 2 for "99" and 1 for the newline.
  std::optional<std::string> node;  // nullopt: no node at all
  int32_t result;                   // of display_pp_get_hw_revision on an empty cache
  int32_t revision;                 // stored through the pointer when result is 0
  int32_t width;                    // the width getter's answer afterwards
  // Compared whatever the result is, since a message does not imply failure:
  // BadRevisionAfterGoodOne returns 0 with 305 and still logs kBadRevision.
  std::vector<LogLine> logs;        // of the revision call
};

// gtest prints a row by its name, not its bytes.
void PrintTo(const NodeCase& c, std::ostream* out) { *out << c.name; }

class CapabilityNode : public DeviceTest, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(CapabilityNode, RevisionGetterReadsNode) {
  const NodeCase& c = GetParam();
  // An empty string still creates a node, so EmptyNode expects just kRevisionFailed while
  // MissingNode expects kOpenFailed before it.
  if (c.node) write_caps(*c.node);

  // No row has 0x5A5A (23130) as its revision, so finding it unchanged proves that a failing call
  // left the caller's variable alone.
  int32_t rev = 0x5A5A;
  EXPECT_EQ(display_pp_get_hw_revision(&rev), c.result);
  EXPECT_EQ(rev, c.result == 0 ? c.revision : 0x5A5A);
  // logged() also clears what it returns: BadRevisionAfterGoodOne gets kBadRevision here and must
  // find nothing at the last check of this test.
  EXPECT_EQ(logged(), c.logs);

  if (c.result == 0) {
    // Filled: the width comes from the cache, and the node is never opened again.
    sysfs_.remove(kCapsNode);
    int32_t width = 0;
    EXPECT_EQ(display_pp_get_max_mixer_width(&width), 0);
    EXPECT_EQ(width, c.width);
    // Cleared so that the next comparison cannot pass on the value left by the first call.
    rev = 0;
    EXPECT_EQ(display_pp_get_hw_revision(&rev), 0);
    EXPECT_EQ(rev, c.revision);
    // The node is gone, so another attempt to open it would have logged kOpenFailed.
    EXPECT_EQ(logged(), std::vector<LogLine>{});
  }
}

// Takes the character first, the reverse of the string constructor. Swapping the constructor's
// arguments would still compile, because char and size_t convert to each other, and would give 120
// characters for 'x'.
std::string long_run(char c, size_t n) { return std::string(n, c); }

// Bytes a driver should never print: a fixed pseudo-random run with every byte value.
std::string binary_garbage() {
  std::string bytes;
  // The fixed seed gives the same bytes on each call, so both table rows that use them see one
  // input and a failure can be repeated.
  uint32_t state = 0x12345678;
  for (int i = 0; i < 5000; ++i) {
    // Unsigned arithmetic wraps modulo 2^32 by definition; a signed state would overflow, which is
    // undefined.
    state = state * 1103515245u + 12345u;
    // The top byte is taken because the low bits of such a generator repeat after very short
    // cycles; the lowest one merely alternates.
    bytes.push_back(static_cast<char>(state >> 24));
  }
  return bytes;
}

// Must stay above kNodeCases: both are initialised at run time, in order of definition, and the
// table copies this string. Its 1048576 bytes are half of DISPLAY_PP_LINE_MAX_BYTES, so these rows
// test long lines and not the bound.
const std::string kMebibyte(1 << 20, 'x');
// Expected wherever a read succeeds without a usable width line and no earlier read has stored a
// width.
constexpr int32_t kDefaultWidth = DISPLAY_PP_DEFAULT_MAX_MIXER_WIDTH;

// clang-format off
const NodeCase kNodeCases[] = {
    {"RevisionAndWidth", "hw_rev=268632064\nmax_mixer_width=2560\n", 0, 268632064, 2560, {}},
    {"RevisionOnlyKeepsDefaultWidth", "hw_rev=305\n", 0, 305, kDefaultWidth, {}},
    {"OtherLinesAround", "foo=1\n\n=\nbar\nhw_rev=305\nzzz=2\nmax_mixer_width=1920\nq=3\n", 0,
     305, 1920, {}},
    {"NoTrailingNewline", "hw_rev=305", 0, 305, kDefaultWidth, {}},
    {"ValueEndsAtSpace", "hw_rev= 305 extra\n", 0, 305, kDefaultWidth, {}},
    {"TabStartsValueAndIsSkipped", "hw_rev=\t305\n", 0, 305, kDefaultWidth, {}},
    {"KeyMatchedByPrefix", "hw_revision=5\nmax_mixer_width_x=99\n", 0, 5, 99, {}},
    {"LeadingEqualsSkipped", "==hw_rev=305\n", 0, 305, kDefaultWidth, {}},
    {"LaterRevisionOverwrites", "hw_rev=5\nhw_rev=7\n", 0, 7, kDefaultWidth, {}},
    {"NegativeRevisionCounts", "hw_rev=-1\n", 0, -1, kDefaultWidth, {}},
    {"OverflowSaturates", "hw_rev=99999999999\nmax_mixer_width=-99999999999\n", 0, INT32_MAX,
     INT32_MIN, {}},
    {"NothingAfterWidthLineIsRead", "hw_rev=305\nmax_mixer_width=2560\nhw_rev=9\n", 0, 305, 2560,
     {}},
    {"LineFarBeyondBuffer", long_run('x', 10000) + "\nhw_rev=" + long_run('0', 5000) + "305\n", 0,
     305, kDefaultWidth, {}},
    {"ZeroByteEndsLine", std::string("hw_rev=305\0" "99\n", 14), 0, 305, kDefaultWidth, {}},
    {"CrlfLineEndings", "hw_rev=268632064\r\nmax_mixer_width=2560\r\n", 0, 268632064, 2560, {}},
    {"GarbageThenRevision", binary_garbage() + "\nhw_rev=305\n", 0, 305, kDefaultWidth, {}},
    {"MebibyteLineThenRevision", kMebibyte + "\nhw_rev=305", 0, 305, kDefaultWidth, {}},
    {"MebibyteOfDigits", "hw_rev=" + std::string(1 << 20, '9'), 0, INT32_MAX, kDefaultWidth, {}},
    {"BeyondThirtyTwoBits", "hw_rev=4294967601\nmax_mixer_width=4294967296\n", 0, INT32_MAX,
     INT32_MAX, {}},
    {"BelowThirtyTwoBits", "hw_rev=-4294967296\n", 0, INT32_MIN, kDefaultWidth, {}},
    {"RevisionZero", "hw_rev=0\n", -1, 0, 0, {kRevisionFailed}},
    {"RevisionNotANumber", "hw_rev=abc\n", -1, 0, 0, {kRevisionFailed}},
    {"NewlineIsAValueReadingZero", "hw_rev=\n", -1, 0, 0, {kRevisionFailed}},
    {"SecondEqualsBelongsToValue", "hw_rev==305\n", -1, 0, 0, {kRevisionFailed}},
    {"LaterRevisionZeroOverwrites", "hw_rev=5\nhw_rev=0\n", -1, 0, 0, {kRevisionFailed}},
    {"EmptyNode", "", -1, 0, 0, {kRevisionFailed}},
    {"OnlyNewlines", "\n\n\n\n", -1, 0, 0, {kRevisionFailed}},
    {"OnlyEquals", "=====\n=\n==", -1, 0, 0, {kRevisionFailed}},
    {"BinaryGarbage", binary_garbage(), -1, 0, 0, {kRevisionFailed}},
    {"MebibyteLineWithoutNewline", kMebibyte, -1, 0, 0, {kRevisionFailed}},
    {"RevisionValueIsWhiteSpace", "hw_rev=\t \n", -1, 0, 0, {kRevisionFailed}},
    {"NoRevisionLine", "max_mixer_width=2560\n", -1, 0, 0, {kRevisionFailed}},
    {"ZeroByteStartsLine", std::string("\0hw_rev=305\n", 12), -1, 0, 0, {kRevisionFailed}},
    {"RevisionWithoutEquals", "hw_rev 305\n", -1, 0, 0, {kBadRevision, kRevisionFailed}},
    {"RevisionOnlySpaces", "hw_rev=   ", -1, 0, 0, {kBadRevision, kRevisionFailed}},
    {"RevisionKeyAtEndOfNode", "hw_rev=", -1, 0, 0, {kBadRevision, kRevisionFailed}},
    {"BadRevisionStopsReading", "hw_rev\nhw_rev=305\n", -1, 0, 0, {kBadRevision, kRevisionFailed}},
    {"BadRevisionAfterGoodOne", "hw_rev=305\nhw_rev 7\n", 0, 305, kDefaultWidth, {kBadRevision}},
    {"BadWidthAfterRevision", "hw_rev=305\nmax_mixer_width\nhw_rev=9\n", 0, 305, kDefaultWidth,
     {kBadWidth}},
    {"WidthKeyWithoutValueAtEnd", "hw_rev=305\nmax_mixer_width= ", 0, 305, kDefaultWidth, {kBadWidth}},
    {"BadWidthBeforeRevision", "max_mixer_width\nhw_rev=305\n", -1, 0, 0,
     {kBadWidth, kRevisionFailed}},
    {"MissingNode", std::nullopt, -1, 0, 0, {kOpenFailed, kRevisionFailed}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, CapabilityNode, ::testing::ValuesIn(kNodeCases), CaseName());

using CapabilityCache = DeviceTest;

TEST_F(CapabilityCache, WidthGetterFillsCacheOnFirstUse) {
  use_example_device();
  int32_t width = 0;
  EXPECT_EQ(display_pp_get_max_mixer_width(&width), 0);
  EXPECT_EQ(width, example_width());
  sysfs_.remove(kCapsNode);
  int32_t rev = 0;
  EXPECT_EQ(display_pp_get_hw_revision(&rev), 0);
  EXPECT_EQ(rev, example_revision());
  EXPECT_EQ(logged(), std::vector<LogLine>{});
}

TEST_F(CapabilityCache, FailedReadIsRetriedWithItsMessagesEveryTime) {
  int32_t rev = 7;
  int32_t width = 7;
  // The second pass shows that a failure is not remembered: each getter tries the open again and
  // logs its two messages again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(display_pp_get_hw_revision(&rev), -1);
    EXPECT_EQ(display_pp_get_max_mixer_width(&width), -1);
    EXPECT_EQ(logged(),
              (std::vector<LogLine>{kOpenFailed, kRevisionFailed, kOpenFailed, kWidthFailed}));
  }
  // The 7s have survived four failing calls, so neither getter writes through its pointer on
  // failure.
  EXPECT_EQ(rev, 7);
  EXPECT_EQ(width, 7);

  // Once the node appears, the next call reads it.
  write_caps("hw_rev=305\n");
  // No cache reset is needed here, as the failed reads left the cache unfilled.
  EXPECT_EQ(display_pp_get_hw_revision(&rev), 0);
  EXPECT_EQ(rev, 305);
}

// Reading stops at the width line, so the revision after it is not reached and the call fails,
// although 2560 has already been stored.
TEST_F(CapabilityCache, WidthBeforeRevisionIsKeptThoughTheReadFails) {
  write_caps("max_mixer_width=2560\nhw_rev=305\n");
  int32_t width = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(display_pp_get_max_mixer_width(&width), -1);
    EXPECT_EQ(logged(), std::vector<LogLine>{kWidthFailed});
  }
  EXPECT_EQ(width, 0);

  // A node without a width line now fills the cache; the width read earlier stays.
  write_caps("hw_rev=305\n");
  // Were the stored width reset before each read, this would answer kDefaultWidth instead of 2560.
  EXPECT_EQ(display_pp_get_max_mixer_width(&width), 0);
  EXPECT_EQ(width, 2560);
}

// A folder can be opened for reading but its bytes cannot be read, hence kRevisionFailed without
// kOpenFailed.
TEST_F(CapabilityCache, NodeThatIsAFolderReadsNothing) {
  ASSERT_TRUE(sysfs_.make_dir(kCapsNode));
  int32_t rev = 0;
  EXPECT_EQ(display_pp_get_hw_revision(&rev), -1);
  EXPECT_EQ(logged(), std::vector<LogLine>{kRevisionFailed});
}

TEST_F(CapabilityCache, NoMemoryForLineBuffer) {
  write_caps("hw_rev=305\n");
  // Two failures, one for each getter call below; the third call gets its memory and reads the
  // node.
  display_pp_testing_fail_line_buffer_allocations(2);
  int32_t rev = 0;
  int32_t width = 0;
  EXPECT_EQ(display_pp_get_hw_revision(&rev), -1);
  EXPECT_EQ(display_pp_get_max_mixer_width(&width), -1);
  EXPECT_EQ(logged(),
            (std::vector<LogLine>{kOutOfMemory, kRevisionFailed, kOutOfMemory, kWidthFailed}));
  EXPECT_EQ(display_pp_get_hw_revision(&rev), 0);
  EXPECT_EQ(rev, 305);
}

TEST_F(CapabilityCache, NullPointersFailWithoutTouchingTheNode) {
  write_caps("hw_rev=305\n");
  EXPECT_EQ(display_pp_get_hw_revision(nullptr), -1);
  EXPECT_EQ(display_pp_get_max_mixer_width(nullptr), -1);
  EXPECT_EQ(logged(), std::vector<LogLine>{});

  // Had either call read the node, the cache would now answer 305.
  write_caps("hw_rev=306\n");
  int32_t rev = 0;
  EXPECT_EQ(display_pp_get_hw_revision(&rev), 0);
  EXPECT_EQ(rev, 306);
  // The cache is filled by now, so this shows that a null pointer fails on that path as well.
  EXPECT_EQ(display_pp_get_hw_revision(nullptr), -1);
}

}  // namespace
}  // namespace dpp::testing

// SPDX-License-Identifier: Apache-2.0
// The right split query: the revision gate and the split node's first line.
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

using namespace split_log;

// One row of the split table: a revision, the split node's bytes, and the answer and messages
// expected from the query. The revision decides whether the split node is opened at all; past that
// gate, the two numbers on its first line decide the answer.
struct SplitCase {
  const char* name;
  // The gate lies at 500: FirstRevisionWithSplit gets its answer from the node. At 499 there is no
  // split node and still no message, whereas MissingNode, past the gate, logs kOpenFailed. That
  // silence proves the node was not opened.
  int32_t revision;
  std::optional<std::string> split;  // nullopt: no split node
  // 0 stands for both an unsplit panel and a failure, so only logs tells them apart. The answer is
  // 1 when the second number is not zero: "5-3" parses as 5 and -3. For "0 4294967296", keeping
  // just the low 32 bits would leave 0 and answer wrongly; saturation keeps it non-zero.
  int32_t result;
  std::vector<LogLine> logs;
};

// gtest prints a row by its name, not its bytes.
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class RightSplit : public DeviceTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(RightSplit, AnswersFromSplitNode) {
  const SplitCase& c = GetParam();
  // Written before the query, which reads the revision on its first call and takes it from the
  // cache on the second.
  write_caps_revision(c.revision);
  if (c.split) write_split(*c.split);
  for (int call = 0; call < 2; ++call) {  // nothing about the split node is cached
    EXPECT_EQ(display_pp_has_right_split(), c.result);
    EXPECT_EQ(logged(), c.logs);
  }
}

constexpr int32_t kRev10000000 = 0x10000000;
// Equals 268632064, the decimal revision used in hw_caps_test.cpp.
constexpr int32_t kRev10030000 = 0x10030000;

// clang-format off
const SplitCase kSplitCases[] = {
    {"RightPart", kRev10000000, "0 1080\n", 1, {}},
    {"LeftOnly", kRev10000000, "1080 0\n", 0, {}},
    {"NegativeRightCounts", kRev10000000, "540 -1\n", 1, {}},
    {"NoNewline", kRev10000000, "0 1080", 1, {}},
    {"TabsAndPlusSign", kRev10000000, "\t0\t+1080\n", 1, {}},
    {"SignRightAfterLeft", kRev10000000, "5-3\n", 1, {}},
    {"HugeRightSaturatesNonZero", kRev10000000, "0 4294967296\n", 1, {}},
    {"OnlyFirstLineCounts", kRev10000000, "0 0\n0 1080\n", 0, {}},
    {"CrlfLineEnding", kRev10030000, "0 1080\r\n", 1, {}},
    {"MebibyteRightValue", kRev10030000, "0 " + std::string(1 << 20, '1'), 1, {}},
    {"LastLineOneByteUnderTheBound", kRev10030000,
     "0 " + std::string(DISPLAY_PP_LINE_MAX_BYTES - 3, '1'), 1, {}},
    {"LastLineAtTheBound", kRev10030000, "0 " + std::string(DISPLAY_PP_LINE_MAX_BYTES - 2, '1'), 0,
     {kReadFailed}},
    {"RightBelowThirtyTwoBits", kRev10030000, "0 -4294967296\n", 1, {}},
    {"FirstRevisionWithSplit", 500, "0 1\n", 1, {}},
    {"BelowThresholdNotOpened", 305, std::nullopt, 0, {}},
    {"JustBelowThresholdNotOpened", 499, std::nullopt, 0, {}},
    {"NegativeRevisionNotOpened", -1, std::nullopt, 0, {}},
    {"OneNumber", kRev10000000, "1080\n", 0, {kParseFailed}},
    {"SecondNumberOnNextLine", kRev10000000, "1080\n7\n", 0, {kParseFailed}},
    {"NotANumber", kRev10000000, "abc\n", 0, {kParseFailed}},
    {"HexIsNotDecimal", kRev10000000, "0x10 5\n", 0, {kParseFailed}},
    {"SignWithoutDigits", kRev10000000, "0 -\n", 0, {kParseFailed}},
    {"BinaryGarbage", kRev10030000, "\x01\xFE\x80 \x7F", 0, {kParseFailed}},
    {"MebibyteWithoutNumbers", kRev10030000, std::string(1 << 20, 'x'), 0, {kParseFailed}},
    {"OnlyNewline", kRev10030000, "\n", 0, {kParseFailed}},
    {"EmptyNode", kRev10000000, "", 0, {kReadFailed}},
    {"MissingNode", kRev10030000, std::nullopt, 0, {kOpenFailed}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, RightSplit, ::testing::ValuesIn(kSplitCases), CaseName());

using RightSplitFailure = DeviceTest;

// Without a capability node the gate has no revision, so the query answers 0 even though the split
// node says 1080.
TEST_F(RightSplitFailure, UnreadableCapabilityNodeIsRetried) {
  write_split("0 1080\n");
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(display_pp_has_right_split(), 0);
    // The split query logs its own message, not the revision getter's.
    EXPECT_EQ(logged(), (std::vector<LogLine>{error_line("Opening GRX Capabilities SysFs failed!"),
                                              error_line("Checking right split failed!")}));
  }
  write_caps_revision(kRev10030000);
  EXPECT_EQ(display_pp_has_right_split(), 1);
  int32_t rev = 0;
  // Removed before the getter runs, so the revision can come only from what the query cached.
  sysfs_.remove(kCapsNode);
  EXPECT_EQ(display_pp_get_hw_revision(&rev), 0) << "the split query filled the cache";
  EXPECT_EQ(rev, kRev10030000);
}

TEST_F(RightSplitFailure, NoMemoryForLineBuffer) {
  write_caps_revision(kRev10030000);
  write_split("0 1080\n");
  int32_t rev = 0;
  // Fills the cache first. Otherwise the single allocation failure set up below would hit the
  // capability read instead of the split read.
  ASSERT_EQ(display_pp_get_hw_revision(&rev), 0);
  display_pp_testing_fail_line_buffer_allocations(1);
  EXPECT_EQ(display_pp_has_right_split(), 0);
  EXPECT_EQ(logged(),
            std::vector<LogLine>{error_line("Out of memory: Reading KVX FB Split failed!")});
  // The one failure is used up, and the same query now succeeds without any reset.
  EXPECT_EQ(display_pp_has_right_split(), 1);
}

// Opening a folder works and reading it fails, so the message is kReadFailed, as for an empty
// node, and not kOpenFailed.
TEST_F(RightSplitFailure, NodeThatIsAFolderCannotBeRead) {
  write_caps_revision(kRev10030000);
  ASSERT_TRUE(sysfs_.make_dir(kSplitNode));
  EXPECT_EQ(display_pp_has_right_split(), 0);
  EXPECT_EQ(logged(), std::vector<LogLine>{kReadFailed});
}

}  // namespace
}  // namespace dpp::testing

// Node contents a driver should never print, and what each one gives: the exact result and
// log lines, and no descriptor left open (the fixture checks that on the way out).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display_pp.h"
#include "support/device_test.h"

namespace dpp::testing {
namespace {

// Two tables of node text drive two parameterised tests, one for the capability node and one for
// the split node. Each row is written through the fixture, the public getters are called, and
// their results and the log are compared with the row. The expected log lines and the large
// strings must stay defined above the tables that copy them, since initialisation within a file
// runs in order of definition.
const LogLine kBadRevision = error_line("Error parsing the HW Revision!");
const LogLine kBadWidth = error_line("Error parsing Max Mixer Width!");
// Ends each failed revision read: "hw_rev=" at the node's end logs kBadRevision and then this,
// while a white-space value logs this alone.
const LogLine kRevisionFailed = error_line("Getting HW revision failed");

std::string binary_garbage() {
  std::string bytes;
  uint32_t state = 0x12345678;
  for (int i = 0; i < 5000; ++i) {
    // Unsigned arithmetic wraps at 32 bits, so each run yields the same bytes. The top byte is
    // taken because the low bits of such a generator repeat after short periods.
    state = state * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(state >> 24));
  }
  return bytes;
}

// Eight doublings of the 4096-byte line buffer reach only 1048576, exactly this length; the
// terminator's free byte forces a ninth growth.
const std::string kMebibyte(1 << 20, 'x');

struct HostileCase {
  const char* name;
  std::string node;
  int32_t result;
  int32_t revision;  // when result is 0
  int32_t width;     // when result is 0
  // Everything logged by both getters together, in order; an empty list means that nothing may be
  // logged.
  std::vector<LogLine> logs;
};
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileCapabilityNode : public DeviceTest,
                              public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileCapabilityNode, GivesExactResultAndLogs) {
  const HostileCase& c = GetParam();
  write_caps(c.node);
  int32_t rev = 0;
  int32_t width = 0;
  EXPECT_EQ(display_pp_get_hw_revision(&rev), c.result);
  // A failing row ends here: its revision and width are placeholders that are not compared.
  if (c.result == 0) {
    EXPECT_EQ(rev, c.revision);
    EXPECT_EQ(display_pp_get_max_mixer_width(&width), 0);
    EXPECT_EQ(width, c.width);
  }
  EXPECT_EQ(logged(), c.logs);
}

// clang-format off
const HostileCase kHostileCases[] = {
    {"BinaryGarbage", binary_garbage(), -1, 0, 0, {kRevisionFailed}},
    {"GarbageThenRevision", binary_garbage() + "\nhw_rev=305\n", 0, 305, 2048, {}},
    {"CrlfLineEndings", "hw_rev=268632064\r\nmax_mixer_width=2560\r\n", 0, 268632064, 2560, {}},
    {"MebibyteLineWithoutNewline", kMebibyte, -1, 0, 0, {kRevisionFailed}},
    {"MebibyteLineThenRevision", kMebibyte + "\nhw_rev=305", 0, 305, 2048, {}},
    {"MebibyteOfDigits", "hw_rev=" + std::string(1 << 20, '9'), 0, INT32_MAX, 2048, {}},
    {"BeyondThirtyTwoBits", "hw_rev=4294967601\nmax_mixer_width=4294967296\n", 0, INT32_MAX,
     INT32_MAX, {}},
    {"BelowThirtyTwoBits", "hw_rev=-4294967296\n", 0, INT32_MIN, 2048, {}},
    {"RevisionValueIsWhiteSpace", "hw_rev=\t \n", -1, 0, 0, {kRevisionFailed}},
    {"RevisionKeyAtEndOfNode", "hw_rev=", -1, 0, 0, {kBadRevision, kRevisionFailed}},
    {"WidthKeyWithoutValue", "hw_rev=305\nmax_mixer_width= ", 0, 305, 2048, {kBadWidth}},
    {"OnlyEquals", "=====\n=\n==", -1, 0, 0, {kRevisionFailed}},
    {"EmptyFile", "", -1, 0, 0, {kRevisionFailed}},
    {"OnlyNewlines", "\n\n\n\n", -1, 0, 0, {kRevisionFailed}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, HostileCapabilityNode, ::testing::ValuesIn(kHostileCases),
                         CaseName());

struct HostileSplitCase {
  const char* name;
  std::string node;
  // The return value itself. A node that cannot be parsed also gives 0, so the logs have to tell
  // that failure apart.
  int32_t result;
  std::vector<LogLine> logs;
};
void PrintTo(const HostileSplitCase& c, std::ostream* out) { *out << c.name; }

class HostileSplitNode : public DeviceTest,
                         public ::testing::WithParamInterface<HostileSplitCase> {};

TEST_P(HostileSplitNode, GivesExactResultAndLogs) {
  const HostileSplitCase& c = GetParam();
  write_caps_revision(0x10030000);
  write_split(c.node);
  EXPECT_EQ(display_pp_has_right_split(), c.result);
  EXPECT_EQ(logged(), c.logs);
}

// Expected when there is text but no usable numbers, even a lone newline; an empty node logs a
// reading failure instead.
const LogLine kSplitParse = error_line("Failure in parsing KVX FB Split data");

// clang-format off
const HostileSplitCase kHostileSplitCases[] = {
    {"BinaryGarbage", "\x01\xFE\x80 \x7F", 0, {kSplitParse}},
    {"CrlfLineEnding", "0 1080\r\n", 1, {}},
    {"MebibyteRightValue", "0 " + std::string(1 << 20, '1'), 1, {}},
    {"MebibyteWithoutNumbers", kMebibyte, 0, {kSplitParse}},
    {"RightBeyondThirtyTwoBits", "0 -4294967296\n", 1, {}},
    {"OnlyNewline", "\n", 0, {kSplitParse}},
    {"EmptyFile", "", 0, {error_line("Failure in reading KVX FB Split data!")}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, HostileSplitNode, ::testing::ValuesIn(kHostileSplitCases),
                         CaseName());

}  // namespace
}  // namespace dpp::testing

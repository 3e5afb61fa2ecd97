// SPDX-License-Identifier: Apache-2.0
// What the right-split getter's reader finds in the split node, as the testing archive hands it
// out: the reading the tool's grounds for the answer stand on.
#include "support/gtest.h"

#include <cstring>
#include <optional>
#include <string>

#include "display_pp.h"
#include "private/display_pp_testing.h"
#include "support/device_test.h"

namespace dpp::testing {
namespace {

struct SplitCase {
  const char* name;
  std::optional<std::string> node;  // nullopt: no node
  int end;
  const char* line;
  int used;
  int32_t right;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class SplitReading : public DeviceTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitReading, FindsWhatTheGetterFinds) {
  const SplitCase& c = GetParam();
  use_revision(0x10030000);  // a revision whose getter reads the node
  if (c.node) write_split(*c.node);
  display_pp_testing_split_reading reading;
  std::memset(&reading, 0x5A, sizeof(reading));
  display_pp_testing_read_split_node(&reading);
  EXPECT_EQ(reading.end, c.end);
  EXPECT_STREQ(reading.line, c.line);
  EXPECT_EQ(reading.used, c.used);
  EXPECT_EQ(reading.right, c.right);
  // The getter answers from the same reading.
  EXPECT_EQ(display_pp_has_right_split(),
            c.end == DISPLAY_PP_TESTING_SPLIT_PARSED && c.right != 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, SplitReading,
    ::testing::Values(
        SplitCase{"right_part", std::string("0 1080\n"), DISPLAY_PP_TESTING_SPLIT_PARSED,
                  "0 1080\n", 6, 1080},
        SplitCase{"no_right_part", std::string("1080 0\n"), DISPLAY_PP_TESTING_SPLIT_PARSED,
                  "1080 0\n", 6, 0},
        SplitCase{"hex_read_up_to_its_x", std::string("0 0x438\n"), DISPLAY_PP_TESTING_SPLIT_PARSED,
                  "0 0x438\n", 3, 0},
        SplitCase{"one_number", std::string("1080\n"), DISPLAY_PP_TESTING_SPLIT_UNPARSED, "1080\n",
                  4, 0},
        SplitCase{"empty_node", std::string(""), DISPLAY_PP_TESTING_SPLIT_NO_LINE, "", 0, 0},
        SplitCase{"no_node", std::nullopt, DISPLAY_PP_TESTING_SPLIT_OPEN_FAILED, "", 0, 0}),
    [](const ::testing::TestParamInfo<SplitCase>& param) { return std::string(param.param.name); });

// A line longer than the reading's field is cut, still terminated.
TEST_F(DeviceTest, ALongSplitLineIsCutTerminated) {
  use_revision(0x10030000);
  write_split(std::string(100, '7') + " 1\n");
  display_pp_testing_split_reading reading;
  display_pp_testing_read_split_node(&reading);
  EXPECT_EQ(std::strlen(reading.line), sizeof(reading.line) - 1);
  EXPECT_EQ(reading.end, DISPLAY_PP_TESTING_SPLIT_PARSED);
}

}  // namespace
}  // namespace dpp::testing

// SPDX-License-Identifier: Apache-2.0
// What the library's reader of the capability node finds, as the testing archive hands it out:
// the one reading that both the getters and the tool's explanations stand on.
#include "support/gtest.h"

#include <errno.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "display_pp.h"
#include "private/display_pp_testing.h"
#include "support/device_test.h"

namespace dpp::testing {
namespace {

struct ReadingCase {
  const char* name;
  const char* node;
  size_t node_size;  // the node's bytes, NULs included
  int end;
  int lines;
  int revision_line;
  int32_t hw_rev;
  const char* revision_text;
  int width_line;
};

void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.name; }

class CapsReading : public DeviceTest, public ::testing::WithParamInterface<ReadingCase> {};

#define NODE(text) text, sizeof(text) - 1

TEST_P(CapsReading, FindsWhatTheGetterFinds) {
  const ReadingCase& c = GetParam();
  write_caps(std::string(c.node, c.node_size));
  display_pp_testing_caps_reading reading;
  std::memset(&reading, 0x5A, sizeof(reading));
  display_pp_testing_read_caps_node(&reading);
  EXPECT_EQ(reading.end, c.end);
  EXPECT_EQ(reading.error, 0);
  EXPECT_EQ(reading.lines, c.lines);
  EXPECT_EQ(reading.revision_line, c.revision_line);
  EXPECT_EQ(reading.hw_rev, c.hw_rev);
  EXPECT_STREQ(reading.revision_text, c.revision_text);
  EXPECT_EQ(reading.width_line, c.width_line);
  // The same reading is what the getter answers from, and the reading alone fills nothing.
  int32_t rev = 0;
  EXPECT_EQ(display_pp_get_hw_revision(&rev), c.hw_rev != 0 ? 0 : -1);
  EXPECT_EQ(rev, c.hw_rev);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, CapsReading,
    ::testing::Values(
        ReadingCase{"revision_and_width", NODE("hw_rev=268632064\nmax_mixer_width=2560\n"),
                    DISPLAY_PP_TESTING_CAPS_NODE_END, 2, 1, 268632064, "268632064", 2},
        ReadingCase{"empty", NODE(""), DISPLAY_PP_TESTING_CAPS_NODE_END, 0, 0, 0, "", 0},
        ReadingCase{"hex_reads_as_zero", NODE("hw_rev=0x10030000\n"),
                    DISPLAY_PP_TESTING_CAPS_NODE_END, 1, 1, 0, "0x10030000", 0},
        // A NUL ends a line's text: the key is hw_rev, but its value is gone.
        ReadingCase{"nul_in_key", NODE("hw_rev\0=268632064\n"),
                    DISPLAY_PP_TESTING_CAPS_REVISION_WITHOUT_VALUE, 1, 0, 0, "", 0},
        ReadingCase{"nul_after_equals", NODE("hw_rev=\0 5\n"),
                    DISPLAY_PP_TESTING_CAPS_REVISION_WITHOUT_VALUE, 1, 0, 0, "", 0},
        ReadingCase{"width_first", NODE("max_mixer_width=2048\nhw_rev=268632064\n"),
                    DISPLAY_PP_TESTING_CAPS_NODE_END, 1, 0, 0, "", 1},
        // A newline is a value (it reads as 0); only a last line without one has none.
        ReadingCase{"width_of_a_newline", NODE("hw_rev=5\nmax_mixer_width=\n"),
                    DISPLAY_PP_TESTING_CAPS_NODE_END, 2, 1, 5, "5", 2},
        ReadingCase{"width_without_value", NODE("hw_rev=5\nmax_mixer_width="),
                    DISPLAY_PP_TESTING_CAPS_WIDTH_WITHOUT_VALUE, 2, 1, 5, "5", 0},
        ReadingCase{"later_revision_wins", NODE("hw_rev=5\nhw_rev=\n"),
                    DISPLAY_PP_TESTING_CAPS_NODE_END, 2, 2, 0, "", 0},
        ReadingCase{"revision_without_value_last", NODE("hw_rev=5\nhw_rev="),
                    DISPLAY_PP_TESTING_CAPS_REVISION_WITHOUT_VALUE, 2, 1, 5, "5", 0}));

TEST_F(CapsReading, SaysWhyTheNodeCannotBeRead) {
  display_pp_testing_caps_reading reading{};
  display_pp_testing_read_caps_node(&reading);  // no node written
  EXPECT_EQ(reading.end, DISPLAY_PP_TESTING_CAPS_OPEN_FAILED);
  EXPECT_EQ(reading.error, ENOENT);

  // A folder opens, and its first read fails.
  write_caps("");
  sysfs_.remove(kCapsNode);
  ASSERT_EQ(::mkdir((sysfs_.path() + "/" + DISPLAY_PP_CAPS_NODE_LEAF).c_str(), 0700), 0);
  display_pp_testing_read_caps_node(&reading);
  EXPECT_EQ(reading.end, DISPLAY_PP_TESTING_CAPS_READ_FAILED);
  EXPECT_EQ(reading.error, EISDIR);
  ASSERT_EQ(::rmdir((sysfs_.path() + "/" + DISPLAY_PP_CAPS_NODE_LEAF).c_str()), 0);
}

TEST_F(CapsReading, NoMemoryAndTooLong) {
  write_caps("hw_rev=5\n");
  display_pp_testing_caps_reading reading{};
  display_pp_testing_fail_line_buffer_allocations(1);
  display_pp_testing_read_caps_node(&reading);
  EXPECT_EQ(reading.end, DISPLAY_PP_TESTING_CAPS_OUT_OF_MEMORY);

  write_caps(std::string(DISPLAY_PP_NODE_MAX_BYTES + 1, '\n'));
  display_pp_testing_read_caps_node(&reading);
  EXPECT_EQ(reading.end, DISPLAY_PP_TESTING_CAPS_TOO_LONG);
}

}  // namespace
}  // namespace dpp::testing

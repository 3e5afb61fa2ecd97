// SPDX-License-Identifier: Apache-2.0
// Nodes that misbehave: FIFOs, endless nodes, read errors and short reads, failed allocations,
// interrupted opens. None may hang the caller, grow it without bound or fill the cache with a
// value the node did not hold.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "display_pp.h"
#include "private/display_pp_testing.h"
#include "support/device_test.h"
#include "support/gtest.h"
#include "support/node_messages.h"

namespace dpp::testing {
namespace {

using caps_log::kOutOfMemory;
using caps_log::kRevisionFailed;

// Runs `call` in a child under an alarm, so that a call that blocks fails the test instead of
// hanging the suite. Returns the child's exit status, or -SIGNAL when a signal ended it.
int in_child_with_alarm(const std::function<int()>& call, unsigned seconds = 5) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(seconds);
    ::_exit(call());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// 0 when the revision getter failed, 1 when it succeeded.
int revision_call() {
  int32_t rev = 0;
  return display_pp_get_hw_revision(&rev) == 0 ? 1 : 0;
}

// 0 when the panel reads as unsplit (every failure does), 1 when split, 2 when the revision
// needed first could not be had.
int split_call() {
  int32_t rev = 0;
  if (display_pp_get_hw_revision(&rev) != 0) return 2;
  return display_pp_has_right_split();
}

class NodeRead : public DeviceTest {
 protected:
  std::string node_path(const char* node) const { return sysfs_.path() + "/" + node; }
  void make_fifo(const char* node) {
    if (std::string(node) == kCapsNode) {
      ASSERT_TRUE(sysfs_.make_dir(std::string(emulation::kCapsFolder)));
    }
    ASSERT_EQ(::mkfifo(node_path(node).c_str(), 0600), 0);
  }
};

TEST_F(NodeRead, FifoWithoutWriterFailsAtOnce) {
  make_fifo(kCapsNode);
  EXPECT_EQ(in_child_with_alarm(revision_call), 0);

  sysfs_.remove(kCapsNode);
  write_caps_revision(1000);
  make_fifo(kSplitNode);
  EXPECT_EQ(in_child_with_alarm(split_call), 0);
}

TEST_F(NodeRead, FifoWithSilentWriterFailsAtOnce) {
  make_fifo(kCapsNode);
  // This process holds the writing end open and writes nothing.
  const int writer = ::open(node_path(kCapsNode).c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(in_child_with_alarm(revision_call), 0);

  sysfs_.remove(kCapsNode);
  write_caps_revision(1000);
  make_fifo(kSplitNode);
  const int split_writer = ::open(node_path(kSplitNode).c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(split_writer, 0);
  EXPECT_EQ(in_child_with_alarm(split_call), 0);
  ::close(writer);
  ::close(split_writer);
}

TEST_F(NodeRead, EndlessNodeStopsAtItsBound) {
  ASSERT_TRUE(sysfs_.make_dir(std::string(emulation::kCapsFolder)));
  ASSERT_EQ(::symlink("/dev/zero", node_path(kCapsNode).c_str()), 0);
  EXPECT_EQ(in_child_with_alarm(revision_call), 0);

  sysfs_.remove(kCapsNode);
  write_caps_revision(1000);
  ASSERT_EQ(::symlink("/dev/zero", node_path(kSplitNode).c_str()), 0);
  EXPECT_EQ(in_child_with_alarm(split_call), 0);
}

TEST_F(NodeRead, NodeOfShortLinesIsReadUpToItsBoundOnly) {
  const std::string line = std::string(63, 'x') + "\n";
  std::string lines;
  while (lines.size() <= DISPLAY_PP_NODE_MAX_BYTES) lines += line;
  write_caps(lines + "hw_rev=305\n");
  display_pp_testing_shape_node_reads(0, 0, 0);
  int32_t rev = 0;
  EXPECT_EQ(display_pp_get_hw_revision(&rev), -1);
  EXPECT_EQ(logged(), std::vector<LogLine>{kRevisionFailed});
  // Each read fills what is left of the line buffer: a few thousand reads, not millions.
  EXPECT_LT(display_pp_testing_node_reads(), 5000);

  // The same lines within the bound are read to the end.
  write_caps(lines.substr(0, DISPLAY_PP_NODE_MAX_BYTES / 2) + "hw_rev=305\n");
  EXPECT_EQ(display_pp_get_hw_revision(&rev), 0);
  EXPECT_EQ(rev, 305);
}

// The bounds are exclusive: a node must be shorter than kMaxNodeBytes and a line, newline
// included, shorter than kMaxLineBuffer. The revision line comes first, so a reader that
// counted one byte too many fails the case one byte under the bound.
TEST_F(NodeRead, BoundsHoldToTheByte) {
  constexpr size_t kNodeBound = DISPLAY_PP_NODE_MAX_BYTES;
  constexpr size_t kLineBound = DISPLAY_PP_LINE_MAX_BYTES;
  static_assert(kNodeBound == size_t{4} << 20 && kLineBound == size_t{2} << 20,
                "include/display_pp.h and docs/design.md state these bounds");
  const std::string revision_line = "hw_rev=305\n";
  // A node of `bytes` bytes: the revision line, then filler lines of under 1 KiB.
  const auto node_of = [&](size_t bytes) {
    std::string node = revision_line;
    while (node.size() < bytes) {
      const size_t line = std::min<size_t>(1024, bytes - node.size());
      node += std::string(line - 1, 'x') + "\n";
    }
    return node;
  };
  // A node whose one long line, newline included, is `bytes` bytes, after the revision line.
  const auto long_line_of = [&](size_t bytes) {
    return revision_line + std::string(bytes - 1, 'x') + "\n";
  };
  // The same long line as the node's last, without a newline: bounded as one with.
  const auto last_line_of = [&](size_t bytes) { return revision_line + std::string(bytes, 'x'); };
  // The long line after a one-byte first line: the reader must move it to the buffer's start.
  const auto after_empty_line = [&](size_t bytes) {
    return "\n" + revision_line.substr(0, revision_line.size() - 1) +
           std::string(bytes - revision_line.size(), 'x') + "\n";
  };
  // Both answers, the width line's newline at byte `bytes`: the filler between them ends the
  // node as node_of() does.
  const auto width_line_ending_at = [&](size_t bytes) {
    const std::string width_line = "max_mixer_width=77\n";
    return node_of(bytes - width_line.size()) + width_line;
  };
  // A node of `bytes` bytes whose last line has no newline.
  const auto without_final_newline = [&](size_t bytes) {
    std::string node = node_of(bytes + 1);
    node.pop_back();
    return node;
  };
  // Both answers, then a tail past the node bound: the bound covers what is read before the
  // answers are in, and the reader stops at the width line.
  const std::string answered = revision_line + "max_mixer_width=4096\n" + node_of(kNodeBound + 1);
  struct Case {
    const char* name;
    std::string node;
    bool reads;
  };
  const Case cases[] = {
      {"node one byte under the bound", node_of(kNodeBound - 1), true},
      {"node at the bound", node_of(kNodeBound), false},
      {"node one byte under the bound without final newline", without_final_newline(kNodeBound - 1),
       true},
      {"node at the bound without final newline", without_final_newline(kNodeBound), false},
      {"width line ending one byte under the bound", width_line_ending_at(kNodeBound - 1), true},
      {"width line ending at the bound", width_line_ending_at(kNodeBound), false},
      {"line one byte under the bound", long_line_of(kLineBound - 1), true},
      {"line at the bound", long_line_of(kLineBound), false},
      {"last line without newline one byte under the bound", last_line_of(kLineBound - 1), true},
      {"last line without newline at the bound", last_line_of(kLineBound), false},
      {"line one byte under the bound after a one-byte line", after_empty_line(kLineBound - 1),
       true},
      {"tail past the node bound after both answers", answered, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    display_pp_testing_reset_caps_cache();
    write_caps(c.node);
    int32_t rev = 0;
    EXPECT_EQ(display_pp_get_hw_revision(&rev), c.reads ? 0 : -1);
    EXPECT_EQ(rev, c.reads ? 305 : 0);
    EXPECT_EQ(logged(), c.reads ? std::vector<LogLine>{} : std::vector<LogLine>{kRevisionFailed});
  }
}

// The line buffer doubles until a line fits, and stops at its bound: a line of half the bound
// takes one doubling less than a line one byte under it, and a line that reaches the bound takes
// no enlargement more (a buffer at its bound is never asked to grow again).
TEST_F(NodeRead, LineBufferGrowsByDoublingUpToItsBoundOnly) {
  constexpr size_t kLineBound = DISPLAY_PP_LINE_MAX_BYTES;
  const auto enlargements_for = [this](size_t line_bytes) {
    display_pp_testing_reset_caps_cache();
    write_caps("hw_rev=305\n" + std::string(line_bytes - 1, 'x') + "\n");
    display_pp_testing_shape_node_reads(0, 0, 0);
    int32_t rev = 0;
    (void)display_pp_get_hw_revision(&rev);
    logged();
    return display_pp_testing_line_buffer_enlargements();
  };
  const int half = enlargements_for(kLineBound / 2 - 1);
  const int under = enlargements_for(kLineBound - 1);
  const int at = enlargements_for(kLineBound);
  EXPECT_GT(half, 0);
  EXPECT_EQ(under, half + 1);
  EXPECT_EQ(at, under);
}

TEST_F(NodeRead, FailedEnlargementDoesNotSplitALine) {
  // One line whose key is "xxx...", long enough to need an enlargement of the line buffer and
  // with its "hw_rev=7" just past a power of two, where a buffer's end would cut it: with the
  // enlargement failed, no part of it is read as a line of its own.
  for (size_t length = 1024; length <= 65536; length *= 2) {
    SCOPED_TRACE(length);
    display_pp_testing_reset_caps_cache();
    const std::string node = std::string(length - 1, 'x') + "hw_rev=7";
    write_caps(node);
    display_pp_testing_fail_line_buffer_enlargements(1);
    int32_t rev = 0;
    EXPECT_EQ(display_pp_get_hw_revision(&rev), -1);
    const std::vector<LogLine> lines = logged();
    EXPECT_TRUE(lines == (std::vector<LogLine>{kOutOfMemory, kRevisionFailed}) ||
                lines == std::vector<LogLine>{kRevisionFailed})  // shorter than the buffer
        << ::testing::PrintToString(lines);
    display_pp_testing_fail_line_buffer_enlargements(0);
    EXPECT_EQ(display_pp_get_hw_revision(&rev), -1);
    EXPECT_EQ(logged(), std::vector<LogLine>{kRevisionFailed});

    // A revision line before the long line is no reason to fill the cache from a read that
    // stopped short; the next read, with memory, fills it.
    write_caps("hw_rev=305\n" + node + "\n");
    display_pp_testing_fail_line_buffer_enlargements(1);
    const bool enlarged = lines.size() == 2;
    EXPECT_EQ(display_pp_get_hw_revision(&rev), enlarged ? -1 : 0);
    if (enlarged) {
      EXPECT_EQ(logged(), (std::vector<LogLine>{kOutOfMemory, kRevisionFailed}));
      EXPECT_EQ(display_pp_get_hw_revision(&rev), 0);
    }
    display_pp_testing_fail_line_buffer_enlargements(0);
    EXPECT_EQ(rev, 305);
  }

  use_revision(1000);
  write_split(std::string(65536 + 10, ' ') + "1 1\n");
  display_pp_testing_fail_line_buffer_enlargements(1);
  EXPECT_EQ(display_pp_has_right_split(), 0);
  EXPECT_EQ(logged(), (std::vector<LogLine>{split_log::kOutOfMemory, split_log::kReadFailed}));
  EXPECT_EQ(display_pp_has_right_split(), 1);
}

struct ReadFault {
  int max_bytes;  // per read
  int error;
};

class NodeReadFaults : public NodeRead, public ::testing::WithParamInterface<ReadFault> {};

// Whatever read fails, the call either reads the whole revision and width or fails, and the
// next call (with plain reads) fills the cache from the node.
TEST_P(NodeReadFaults, ErrorAtAnyReadFillsNothingWrong) {
  const ReadFault fault = GetParam();
  const std::string node = emulation::example_caps_node();
  write_caps(node);
  // The reads that bring the node's bytes; reading stops at the width line, the last one.
  ASSERT_EQ(node.back(), '\n');
  ASSERT_NE(node.rfind("\nmax_mixer_width="), std::string::npos);
  const int size = static_cast<int>(node.size());
  const int reads_needed = (size + fault.max_bytes - 1) / fault.max_bytes;
  for (int failing = 1; failing <= reads_needed + 1; ++failing) {
    SCOPED_TRACE("read " + std::to_string(failing) + " fails");
    display_pp_testing_reset_caps_cache();
    display_pp_testing_shape_node_reads(fault.max_bytes, failing, fault.error);
    int32_t rev = 0;
    int32_t width = 0;
    const int32_t result = display_pp_get_hw_revision(&rev);
    display_pp_testing_shape_node_reads(0, 0, 0);
    // Only a failure after the width line (a read never made) leaves the call whole.
    EXPECT_EQ(result, failing > reads_needed ? 0 : -1);
    if (result == 0) {
      EXPECT_EQ(rev, example_revision());
      EXPECT_EQ(display_pp_get_max_mixer_width(&width), 0);
      EXPECT_EQ(width, example_width());
    } else {
      EXPECT_EQ(logged(), std::vector<LogLine>{kRevisionFailed});
      EXPECT_EQ(display_pp_get_hw_revision(&rev), 0);
      EXPECT_EQ(rev, example_revision());
      EXPECT_EQ(display_pp_get_max_mixer_width(&width), 0);
      EXPECT_EQ(width, example_width());
    }
    logged();
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, NodeReadFaults,
                         ::testing::Values(ReadFault{1, EIO}, ReadFault{2, EIO},
                                           ReadFault{2, EAGAIN}, ReadFault{7, EIO}));

TEST_F(NodeRead, ShortReadsGiveTheSameAnswers) {
  for (int max_bytes : {1, 2, 3, 5, 4096}) {
    SCOPED_TRACE(max_bytes);
    display_pp_testing_reset_caps_cache();
    write_caps("vendor=1\n" + std::string(5000, 'y') + "\n" + emulation::example_caps_node());
    write_split("540 1380\n");
    display_pp_testing_shape_node_reads(max_bytes, 0, 0);
    int32_t rev = 0;
    int32_t width = 0;
    EXPECT_EQ(display_pp_get_hw_revision(&rev), 0);
    EXPECT_EQ(rev, example_revision());
    EXPECT_EQ(display_pp_get_max_mixer_width(&width), 0);
    EXPECT_EQ(width, example_width());
    EXPECT_EQ(display_pp_has_right_split(), 1);
    EXPECT_EQ(logged(), std::vector<LogLine>{});
  }
}

TEST_F(NodeRead, EndOfNodeIsReadOnce) {
  write_caps("hw_rev=305");  // the last line ends with the node
  display_pp_testing_shape_node_reads(0, 0, 0);
  int32_t rev = 0;
  EXPECT_EQ(display_pp_get_hw_revision(&rev), 0);
  // The bytes, then the end: no read after read(2) said the node has ended.
  EXPECT_EQ(display_pp_testing_node_reads(), 2);
}

TEST_F(NodeRead, StaleEintrDoesNotTurnTheEndIntoARetry) {
  write_caps("hw_rev=305\n");
  EXPECT_EQ(in_child_with_alarm([] {
              errno = EINTR;  // left over from some earlier call of the caller's
              return revision_call();
            }),
            1);
}

TEST_F(NodeRead, InterruptedOpenIsRetried) {
  write_caps("hw_rev=305\n");
  display_pp_testing_fail_node_opens(3, EINTR);
  int32_t rev = 0;
  EXPECT_EQ(display_pp_get_hw_revision(&rev), 0);
  EXPECT_EQ(rev, 305);

  display_pp_testing_reset_caps_cache();
  display_pp_testing_fail_node_opens(1, ENOENT);
  EXPECT_EQ(display_pp_get_hw_revision(&rev), -1);
  logged();
}

TEST_F(NodeRead, NodeOnDescriptorZeroIsReadAndClosed) {
  write_caps("hw_rev=1000\n");
  write_split("0 5\n");
  // A service that closed its standard input hands descriptor 0 to the next open.
  EXPECT_EQ(in_child_with_alarm([] {
              ::close(0);
              const int answer = revision_call() + display_pp_has_right_split();
              const bool closed = ::fcntl(0, F_GETFD) == -1;
              return closed ? answer : 100;
            }),
            2);  // the revision and the split, each read from descriptor 0
}

}  // namespace
}  // namespace dpp::testing

// SPDX-License-Identifier: Apache-2.0
// The emulated device the tool, the tests and the fuzzers stand up: where its folder goes, and
// what the library reads once a device is gone or while another is alive.
#include "support/gtest.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "display_pp.h"
#include "private/display_pp_testing.h"
#include "scratch_device.h"
#include "scratch_dir.h"
#include "support/log_lines.h"

namespace dpp::testing {
namespace {

// Sets TMPDIR (or unsets it, for nullptr) for one test and puts it back afterwards.
class TmpdirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* saved = getenv("TMPDIR");  // NOLINT(concurrency-mt-unsafe): no threads here
    had_ = saved != nullptr;
    if (had_) saved_ = saved;
  }
  void TearDown() override {
    if (had_) {
      setenv("TMPDIR", saved_.c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
    } else {
      unsetenv("TMPDIR");  // NOLINT(concurrency-mt-unsafe)
    }
  }

 private:
  bool had_ = false;
  std::string saved_;
};

int32_t revision_read_afresh() {
  display_pp_testing_reset_caps_cache();
  int32_t rev = 0;
  return display_pp_get_hw_revision(&rev) == 0 ? rev : -1;
}

TEST(ScratchDevice, OnceDestroyedTheLibraryReadsTheRealNodesAgain) {
  LogCapture log;
  {
    emulation::ScratchDevice device("display_pp_gone");
    ASSERT_TRUE(device.ok());
    ASSERT_TRUE(device.write(emulation::kCapsNode, "hw_rev=305\n"));
    device.use();
    EXPECT_EQ(revision_read_afresh(), 305);
  }
  // The root pointed into the destroyed device's path: it must point nowhere now (a read of the
  // freed path is an ASan report), and the host has no driver node.
  log.take();
  EXPECT_EQ(revision_read_afresh(), -1);
  const std::vector<LogLine> lines = log.take();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().message, "Opening GRX Capabilities SysFs failed!");
}

TEST(ScratchDevice, DestroyingAnUnusedDeviceLeavesTheOneInUse) {
  emulation::ScratchDevice used("display_pp_used");
  ASSERT_TRUE(used.ok());
  ASSERT_TRUE(used.write(emulation::kCapsNode, "hw_rev=305\n"));
  used.use();
  {
    emulation::ScratchDevice other("display_pp_other");
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(other.write_example());
  }
  EXPECT_EQ(revision_read_afresh(), 305);
}

TEST(ScratchDevice, RemovesItsFolder) {
  std::string path;
  {
    emulation::ScratchDevice device("display_pp_removed");
    ASSERT_TRUE(device.write_example());
    path = device.path();
  }
  struct stat info;
  EXPECT_NE(stat(path.c_str(), &info), 0);
}

// What a test or a person put in the folder beside the device's own files (a file and a folder
// the device never made) goes with it too.
TEST(ScratchDevice, RemovesWhatItDidNotMakeToo) {
  std::string path;
  {
    emulation::ScratchDevice device("display_pp_foreign");
    ASSERT_TRUE(device.write_example());
    path = device.path();
    ASSERT_EQ(mkdir((path + "/theirs").c_str(), 0700), 0);
    FILE* file = fopen((path + "/theirs/notes").c_str(), "w");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(fclose(file), 0);
  }
  struct stat info;
  EXPECT_NE(stat(path.c_str(), &info), 0) << path << " is left";
}

// The folders made by name go by name: a process with no descriptor to spare (the tool under a
// tight limit, a test that leaked them) still leaves nothing.
TEST(ScratchDevice, RemovesItsFoldersWithoutADescriptorToSpare) {
  std::string path;
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  {
    emulation::ScratchDevice device("display_pp_no_fds");
    ASSERT_TRUE(device.ok());
    ASSERT_TRUE(device.make_dir(emulation::kCapsNode));
    ASSERT_TRUE(device.write(emulation::kSplitNode, "0 1080\n"));
    path = device.path();
    struct rlimit none = saved;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
  }
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  struct stat info;
  EXPECT_NE(stat(path.c_str(), &info), 0) << path << " is left";
}

// Modes as the bits say, whoever runs the tests (root passes any permission check): the scratch
// folder private to its owner, the folders below it readable by all, as sysfs has them.
TEST(ScratchDevice, FoldersHaveTheirModes) {
  emulation::ScratchDevice device("display_pp_modes");
  ASSERT_TRUE(device.ok());
  ASSERT_TRUE(device.make_dir(emulation::kCapsNode));
  const mode_t mask = umask(0);
  umask(mask);
  struct stat info;
  ASSERT_EQ(stat(device.path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  for (const std::string& folder :
       {std::string(emulation::kCapsFolder), std::string(emulation::kCapsNode)}) {
    SCOPED_TRACE(folder);
    ASSERT_EQ(stat((device.path() + "/" + folder).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0755u & ~mask);
  }
}

TEST(ScratchDevice, MakesFoldersAndSaysWhenItCannot) {
  emulation::ScratchDevice device("display_pp_folders");
  ASSERT_TRUE(device.ok());
  struct stat info;
  // The folders above it are made too, and the folder is a real one.
  ASSERT_TRUE(device.make_dir(emulation::kCapsNode));
  ASSERT_EQ(stat((device.path() + "/" + emulation::kCapsNode).c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // A folder already there, or a file in the way, is no new folder.
  EXPECT_FALSE(device.make_dir(emulation::kCapsNode));
  ASSERT_TRUE(device.write(emulation::kSplitNode, "0 0\n"));
  EXPECT_FALSE(device.make_dir(emulation::kSplitNode));
  EXPECT_FALSE(device.make_dir(std::string(emulation::kSplitNode) + "/below"));
}

TEST_F(TmpdirTest, AMissingFolderIsNoScratchFolderAndSaysWhy) {
  setenv("TMPDIR", "/nonexistent/display_pp", 1);  // NOLINT(concurrency-mt-unsafe)
  EXPECT_EQ(scratch::base_dir(), "/nonexistent/display_pp");
  errno = 0;
  emulation::ScratchDevice device("display_pp_nowhere");
  EXPECT_FALSE(device.ok());
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(TmpdirTest, AnEmptyOneIsUnset) {
  setenv("TMPDIR", "", 1);  // NOLINT(concurrency-mt-unsafe)
  EXPECT_EQ(scratch::base_dir(), "/tmp");
  emulation::ScratchDevice device("display_pp_default");
  ASSERT_TRUE(device.ok());
  EXPECT_EQ(device.path().rfind("/tmp/display_pp_default.", 0), 0u) << device.path();
}

}  // namespace
}  // namespace dpp::testing

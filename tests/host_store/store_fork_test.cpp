// SPDX-License-Identifier: Apache-2.0
// A process whose threads are busy in the property store forks: every child must still be
// answered. Built on the shipped library with the installed store, and on the testing archive
// with the tests' store.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "display_pp.h"
#include "display_pp/host_properties.h"
#include "support/gtest.h"

namespace {

TEST(HostStoreFork, EveryChildOfABusyProcessIsAnswered) {
  ASSERT_EQ(property_set(DISPLAY_PP_PROPERTY_CABL, "2"), 0);
  std::atomic<bool> stop{false};
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i) {
    readers.emplace_back([&stop] {
      while (!stop.load(std::memory_order_relaxed)) (void)display_pp_cabl_supported();
    });
  }
  // All children run at once, each with an alarm, so that a store that hangs them fails the
  // test in seconds rather than minutes.
  constexpr int kForks = 300;
  std::vector<pid_t> children;
  for (int i = 0; i < kForks; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      alarm(10);
      _exit(display_pp_cabl_supported() == 2 ? 0 : 1);
    }
    if (pid < 0) break;
    children.push_back(pid);
  }
  stop = true;
  for (std::thread& reader : readers) reader.join();

  int hung = 0;
  int wrong = 0;
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (WIFSIGNALED(status)) {
      ++hung;
    } else if (WEXITSTATUS(status) != 0) {
      ++wrong;
    }
  }
  EXPECT_EQ(children.size(), size_t{kForks});
  EXPECT_EQ(hung, 0) << "children that never got an answer";
  EXPECT_EQ(wrong, 0) << "children that got another answer";
  ASSERT_EQ(property_set(DISPLAY_PP_PROPERTY_CABL, ""), 0);
}

}  // namespace

// SPDX-License-Identifier: Apache-2.0
// Once the capability cache is filled, the getters and conversions take no heap memory, and a
// node read that finds no memory for its line buffer fails cleanly. The allocator is interposed
// in this binary, so every malloc of the library lands here.
#include "support/gtest.h"

#include <atomic>
#include <cstddef>
#include <vector>

#include "display_pp.h"
#include "steady/steady_calls.h"
#include "support/device_test.h"
#include "support/node_messages.h"

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void __libc_free(void* pointer);
}

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
std::atomic<long> g_frees{0};
// While non-zero, the first allocation of exactly this many bytes fails (and clears it).
std::atomic<size_t> g_fail_size{0};

void count(std::atomic<long>& counter) {
  if (g_counting.load(std::memory_order_relaxed)) counter.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

extern "C" {
void* malloc(size_t size) {
  size_t fail_size = size;
  if (g_fail_size.load(std::memory_order_relaxed) == size &&
      g_fail_size.compare_exchange_strong(fail_size, 0)) {
    return nullptr;
  }
  count(g_allocations);
  return __libc_malloc(size);
}
void* calloc(size_t count_, size_t size) {
  count(g_allocations);
  return __libc_calloc(count_, size);
}
void* realloc(void* pointer, size_t size) {
  count(g_allocations);
  return __libc_realloc(pointer, size);
}
void free(void* pointer) {
  if (pointer != nullptr) count(g_frees);
  __libc_free(pointer);
}
}

namespace dpp::testing {
namespace {

class HeapUse : public DeviceTest {
 protected:
  void start() {
    g_allocations = 0;
    g_frees = 0;
    g_counting = true;
  }
  void stop() { g_counting = false; }
};

// A node read takes one allocation, its line buffer, and releases it.
TEST_F(HeapUse, NodeReadTakesOneAllocationAndReleasesIt) {
  ASSERT_TRUE(sysfs_.write_example());
  int32_t rev = 0;
  start();
  EXPECT_EQ(display_pp_get_hw_revision(&rev), 0);
  stop();
  EXPECT_EQ(g_allocations.load(), 1);
  EXPECT_EQ(g_frees.load(), 1);

  start();
  EXPECT_EQ(display_pp_has_right_split(), 1);
  stop();
  EXPECT_EQ(g_allocations.load(), 1);
  EXPECT_EQ(g_frees.load(), 1);
}

// The allocator itself, not the injection hook, refuses the line buffer (4096 bytes, the first
// allocation of that size a node read makes).
TEST_F(HeapUse, AllocatorFailureTakesTheOutOfMemoryPath) {
  ASSERT_TRUE(sysfs_.write_example());
  int32_t rev = 7;
  g_fail_size = 4096;
  EXPECT_EQ(display_pp_get_hw_revision(&rev), -1);
  EXPECT_EQ(g_fail_size.load(), 0u) << "no allocation of the line buffer's size was made";
  EXPECT_EQ(rev, 7);
  EXPECT_EQ(logged(), (std::vector<LogLine>{caps_log::kOutOfMemory, caps_log::kRevisionFailed}));

  ASSERT_EQ(display_pp_get_hw_revision(&rev), 0);
  g_fail_size = 4096;
  EXPECT_EQ(display_pp_has_right_split(), 0);
  EXPECT_EQ(g_fail_size.load(), 0u);
  EXPECT_EQ(logged(), (std::vector<LogLine>{split_log::kOutOfMemory}));
  EXPECT_EQ(display_pp_has_right_split(), 1) << "memory again: the node reads";
}

TEST_F(HeapUse, SteadyStateTakesNone) {
  ASSERT_TRUE(sysfs_.write_example());
  int32_t rev = 0;
  ASSERT_EQ(display_pp_get_hw_revision(&rev), 0);
  start();
  int failures = 0;
  for (int32_t i = 0; i < 10000; ++i) failures += run_steady_calls(i);
  stop();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_EQ(g_frees.load(), 0);
}

}  // namespace
}  // namespace dpp::testing

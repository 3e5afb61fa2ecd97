// SPDX-License-Identifier: Apache-2.0
// The node file's system calls in the testing archive: the same calls, steered by the testing
// entry points of private/display_pp_testing.h. Never part of the shipped library.
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/atomic_word.h"
#include "platform/node_io.h"
#include "private/display_pp_testing.h"

namespace dpp::platform {
namespace {

AtomicWord<const char*> g_sysfs_root{nullptr};
AtomicWord<int> g_failing_allocations{0};
AtomicWord<int> g_failing_enlargements{0};
AtomicWord<int> g_read_max_bytes{0};
AtomicWord<int> g_reads_until_failure{0};
AtomicWord<int> g_read_error{0};
AtomicWord<int> g_reads{0};
AtomicWord<int> g_enlargements{0};
AtomicWord<int> g_failing_opens{0};
AtomicWord<int> g_open_error{0};
AtomicWord<display_pp_testing_caps_scan_hook> g_caps_scan_hook{nullptr};

// Consumes one pending injected failure of `counter`, if any.
bool consume(AtomicWord<int>& counter) {
  int pending = counter.load_relaxed();
  while (pending > 0) {
    if (counter.compare_exchange_weak_relaxed(pending, pending - 1)) return true;
  }
  return false;
}

}  // namespace

int open_node_once(Node node) {
  if (consume(g_failing_opens)) {
    errno = g_open_error.load_relaxed();
    return -1;
  }
  const char* root = g_sysfs_root.load_acquire();
  if (root == nullptr) {
    return ::open(node_path(node), kNodeOpenFlags);
  }
  char path[PATH_MAX];
  const int length = snprintf(path, sizeof(path), "%s/%s", root, node_leaf(node));
  if (length < 0 || static_cast<size_t>(length) >= sizeof(path)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  return ::open(path, kNodeOpenFlags);
}

// The read as the tests shaped it: shorter, or failing at the chosen read.
ssize_t read_node(int fd, char* buffer, size_t size) {
  g_reads.store_relaxed(g_reads.load_relaxed() + 1);
  const int countdown = g_reads_until_failure.load_relaxed();
  if (countdown > 0 && consume(g_reads_until_failure) && countdown == 1) {
    errno = g_read_error.load_relaxed();
    return -1;
  }
  const int max_bytes = g_read_max_bytes.load_relaxed();
  if (max_bytes > 0 && size > static_cast<size_t>(max_bytes)) size = static_cast<size_t>(max_bytes);
  return ::read(fd, buffer, size);
}

// An injected failure is malloc's own answer: the call is made and its memory given back, so
// the library meets nullptr exactly as from an exhausted heap.
char* allocate_line(size_t size) {
  char* buffer = static_cast<char*>(malloc(size));
  if (consume(g_failing_allocations)) {
    free(buffer);
    return nullptr;
  }
  return buffer;
}

// An injected failure is realloc's own: nullptr, the old buffer left as it was.
char* enlarge_line(char* buffer, size_t size) {
  g_enlargements.store_relaxed(g_enlargements.load_relaxed() + 1);
  if (consume(g_failing_enlargements)) return nullptr;
  return static_cast<char*>(realloc(buffer, size));
}

void caps_scan_done() {
  const display_pp_testing_caps_scan_hook hook = g_caps_scan_hook.load_acquire();
  if (hook != nullptr) hook();
}

}  // namespace dpp::platform

void display_pp_testing_set_caps_scan_hook(display_pp_testing_caps_scan_hook hook) {
  dpp::platform::g_caps_scan_hook.store_release(hook);
}

void display_pp_testing_set_sysfs_root(const char* root) {
  dpp::platform::g_sysfs_root.store_release(root);
}

void display_pp_testing_fail_line_buffer_allocations(int count) {
  dpp::platform::g_failing_allocations.store_relaxed(count);
}

void display_pp_testing_fail_line_buffer_enlargements(int count) {
  dpp::platform::g_failing_enlargements.store_relaxed(count);
}

void display_pp_testing_fail_node_opens(int count, int error) {
  dpp::platform::g_open_error.store_relaxed(error);
  dpp::platform::g_failing_opens.store_relaxed(count);
}

int display_pp_testing_node_reads(void) { return dpp::platform::g_reads.load_relaxed(); }

int display_pp_testing_line_buffer_enlargements(void) {
  return dpp::platform::g_enlargements.load_relaxed();
}

void display_pp_testing_shape_node_reads(int max_bytes, int failing_read, int error) {
  dpp::platform::g_reads.store_relaxed(0);
  dpp::platform::g_enlargements.store_relaxed(0);
  dpp::platform::g_read_max_bytes.store_relaxed(max_bytes);
  dpp::platform::g_read_error.store_relaxed(error);
  dpp::platform::g_reads_until_failure.store_relaxed(failing_read);
}

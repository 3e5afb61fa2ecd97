// SPDX-License-Identifier: Apache-2.0
#include "platform/node_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#ifdef DISPLAY_PP_TEST_HOOKS
#include <limits.h>
#include <stdio.h>

#include "platform/atomic_word.h"
#include "platform/internal.h"
#endif

namespace dpp::platform {
namespace {

constexpr const char kCapabilitiesPath[] = "/sys/class/graphics/fb0/grx/caps";
constexpr const char kSplitPath[] = "/sys/class/graphics/fb0/kvx_fb_split";

#ifdef DISPLAY_PP_TEST_HOOKS
constexpr const char kCapabilitiesLeaf[] = "grx/caps";
constexpr const char kSplitLeaf[] = "kvx_fb_split";

AtomicWord<const char*> g_sysfs_root{nullptr};
AtomicWord<int> g_failing_allocations{0};
AtomicWord<int> g_failing_enlargements{0};
AtomicWord<int> g_read_max_bytes{0};
AtomicWord<int> g_reads_until_failure{0};
AtomicWord<int> g_read_error{0};
AtomicWord<int> g_reads{0};
AtomicWord<int> g_failing_opens{0};
AtomicWord<int> g_open_error{0};

// Consumes one pending injected failure of `counter`, if any.
bool consume(AtomicWord<int>& counter) {
  int pending = counter.load_relaxed();
  while (pending > 0) {
    if (counter.compare_exchange_weak_relaxed(pending, pending - 1)) return true;
  }
  return false;
}

// The read as the tests shaped it: shorter, or failing at the chosen read.
ssize_t shaped_read(int fd, char* buffer, size_t size) {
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
#endif

// Display services start child processes from other threads while a node is open: the node's
// descriptor is opened close-on-exec, so that no child inherits it. An open interrupted by a
// signal is retried, as a read is.
int open_path(const char* path) {
  int fd;
  do {
#ifdef DISPLAY_PP_TEST_HOOKS
    if (consume(g_failing_opens)) {
      errno = g_open_error.load_relaxed();
      fd = -1;
      continue;
    }
#endif
    fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int open_node(Node node) {
#ifdef DISPLAY_PP_TEST_HOOKS
  if (const char* root = g_sysfs_root.load_acquire()) {
    char path[PATH_MAX];
    const int length = snprintf(path, sizeof(path), "%s/%s", root,
                                node == Node::kCapabilities ? kCapabilitiesLeaf : kSplitLeaf);
    if (length < 0 || static_cast<size_t>(length) >= sizeof(path)) return -1;
    return open_path(path);
  }
#endif
  return open_path(node == Node::kCapabilities ? kCapabilitiesPath : kSplitPath);
}

ssize_t read_node(int fd, char* buffer, size_t size) {
#ifdef DISPLAY_PP_TEST_HOOKS
  return shaped_read(fd, buffer, size);
#else
  return ::read(fd, buffer, size);
#endif
}

}  // namespace

NodeFile::NodeFile(Node node) : fd_(open_node(node)) {}

NodeFile::~NodeFile() {
  free(buffer_);
  if (fd_ >= 0) ::close(fd_);
}

bool NodeFile::allocate_line_buffer() {
  buffer_ = static_cast<char*>(malloc(kLineBufferSize));
#ifdef DISPLAY_PP_TEST_HOOKS
  // An injected failure is malloc's own answer: the call is made and its memory given back, so
  // the code below meets nullptr exactly as from an exhausted heap.
  if (consume(g_failing_allocations)) {
    free(buffer_);
    buffer_ = nullptr;
  }
#endif
  if (buffer_ == nullptr) return false;
  capacity_ = kLineBufferSize;
  return true;
}

// Doubles the buffer up to its bound. The bound is far below SIZE_MAX / 2 on every target, so
// the doubling cannot wrap, 32-bit ones included.
static_assert(NodeFile::kMaxLineBuffer <= SIZE_MAX / 2 && NodeFile::kMaxNodeBytes <= SIZE_MAX / 2,
              "the buffer's growth and the byte count must not wrap");
bool NodeFile::grow() {
  if (capacity_ >= kMaxLineBuffer) {
    stop_ = NodeStop::kTooLong;
    return false;
  }
  const size_t larger = capacity_ > kMaxLineBuffer / 2 ? kMaxLineBuffer : capacity_ * 2;
#ifdef DISPLAY_PP_TEST_HOOKS
  // An injected failure is realloc's own: nullptr, the old buffer left as it was.
  char* grown =
      consume(g_failing_enlargements) ? nullptr : static_cast<char*>(realloc(buffer_, larger));
#else
  char* grown = static_cast<char*>(realloc(buffer_, larger));
#endif
  if (grown == nullptr) {
    stop_ = NodeStop::kOutOfMemory;  // the old buffer is still ours, freed on the way out
    return false;
  }
  buffer_ = grown;
  capacity_ = larger;
  return true;
}

bool NodeFile::fill() {
  if (at_end_) return false;
  if (line_start_ > 0) {
    memmove(buffer_, buffer_ + line_start_, end_ - line_start_);
    end_ -= line_start_;
    scanned_ -= line_start_;
    line_start_ = 0;
  }
  at_end_ = true;  // until this read proves otherwise
  // One byte stays free behind the data, for the terminator of a last line without newline.
  if (end_ + 1 == capacity_ && !grow()) return false;
  if (bytes_read_ >= kMaxNodeBytes) {
    stop_ = NodeStop::kTooLong;
    return false;
  }
  size_t room = capacity_ - 1 - end_;
  if (room > kMaxNodeBytes - bytes_read_) room = kMaxNodeBytes - bytes_read_;
  ssize_t got;
  do {
    got = read_node(fd_, buffer_ + end_, room);
  } while (got < 0 && errno == EINTR);
  if (got < 0) stop_ = NodeStop::kReadError;
  if (got <= 0) return false;  // the end of the node, or an error that ends it
  at_end_ = false;
  end_ += static_cast<size_t>(got);
  bytes_read_ += static_cast<size_t>(got);
  return true;
}

char* NodeFile::read_line() {
  if (buffer_ == nullptr) return nullptr;
  buffer_[line_start_] = overwritten_;  // undo the last line's terminator
  size_t line_end;
  for (;;) {
    const void* newline = memchr(buffer_ + scanned_, '\n', end_ - scanned_);
    if (newline != nullptr) {
      line_end = static_cast<size_t>(static_cast<const char*>(newline) - buffer_) + 1;
      break;
    }
    scanned_ = end_;
    if (!fill()) {
      // Only the node's own end makes a last line of what is left; a line cut short by a
      // stop is dropped, so that no part of it is ever parsed as a line of its own.
      if (stop_ != NodeStop::kNone || line_start_ == end_) return nullptr;
      line_end = end_;
      break;
    }
  }
  char* line = buffer_ + line_start_;
  overwritten_ = buffer_[line_end];
  buffer_[line_end] = '\0';
  line_start_ = line_end;
  scanned_ = line_end;
  return line;
}

}  // namespace dpp::platform

#ifdef DISPLAY_PP_TEST_HOOKS
void dpp_internal_set_sysfs_root(const char* root) {
  dpp::platform::g_sysfs_root.store_release(root);
}

void dpp_internal_fail_line_buffer_allocations(int count) {
  dpp::platform::g_failing_allocations.store_relaxed(count);
}

void dpp_internal_fail_line_buffer_enlargements(int count) {
  dpp::platform::g_failing_enlargements.store_relaxed(count);
}

void dpp_internal_fail_node_opens(int count, int error) {
  dpp::platform::g_open_error.store_relaxed(error);
  dpp::platform::g_failing_opens.store_relaxed(count);
}

int dpp_internal_node_reads(void) { return dpp::platform::g_reads.load_relaxed(); }

void dpp_internal_shape_node_reads(int max_bytes, int failing_read, int error) {
  dpp::platform::g_reads.store_relaxed(0);
  dpp::platform::g_read_max_bytes.store_relaxed(max_bytes);
  dpp::platform::g_read_error.store_relaxed(error);
  dpp::platform::g_reads_until_failure.store_relaxed(failing_read);
}
#endif

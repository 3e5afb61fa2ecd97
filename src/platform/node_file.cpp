// SPDX-License-Identifier: Apache-2.0
#include "platform/node_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <errno.h>
#include <stdlib.h>
#include <string.h>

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

// The node below the root the tests moved; `moved` says whether they did.
int open_moved_node(Node node, bool& moved) {
  const char* root = g_sysfs_root.load_acquire();
  moved = root != nullptr;
  if (!moved) return -1;
  char path[PATH_MAX];
  const int length = snprintf(path, sizeof(path), "%s/%s", root,
                              node == Node::kCapabilities ? kCapabilitiesLeaf : kSplitLeaf);
  if (length < 0 || static_cast<size_t>(length) >= sizeof(path)) return -1;
  return ::open(path, O_RDONLY | O_CLOEXEC);
}

// Consumes one injected allocation failure, if any is pending.
bool allocation_should_fail() {
  int pending = g_failing_allocations.load_relaxed();
  while (pending > 0) {
    if (g_failing_allocations.compare_exchange_weak_relaxed(pending, pending - 1)) {
      return true;
    }
  }
  return false;
}
#endif

// Display services start child processes from other threads while a node is open: the node's
// descriptor is opened close-on-exec, so that no child inherits it.
int open_node(Node node) {
#ifdef DISPLAY_PP_TEST_HOOKS
  bool moved = false;
  const int fd = open_moved_node(node, moved);
  if (moved) return fd;
#endif
  return node == Node::kCapabilities ? ::open(kCapabilitiesPath, O_RDONLY | O_CLOEXEC)
                                     : ::open(kSplitPath, O_RDONLY | O_CLOEXEC);
}

}  // namespace

NodeFile::NodeFile(Node node) : fd_(open_node(node)) {}

NodeFile::~NodeFile() {
  free(buffer_);
  if (fd_ >= 0) ::close(fd_);
}

bool NodeFile::allocate_line_buffer() {
#ifdef DISPLAY_PP_TEST_HOOKS
  if (allocation_should_fail()) return false;
#endif
  buffer_ = static_cast<char*>(malloc(kLineBufferSize));
  if (buffer_ == nullptr) return false;
  capacity_ = kLineBufferSize;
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
  // One byte stays free behind the data, for the terminator of a last line without newline.
  if (end_ + 1 == capacity_) {
    char* grown = static_cast<char*>(realloc(buffer_, capacity_ * 2));
    if (grown == nullptr) return false;
    buffer_ = grown;
    capacity_ *= 2;
  }
  ssize_t got;
  do {
    got = ::read(fd_, buffer_ + end_, capacity_ - 1 - end_);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    at_end_ = true;  // the end of the node, or an error that ends it
    return false;
  }
  end_ += static_cast<size_t>(got);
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
      if (line_start_ == end_) return nullptr;
      line_end = end_;  // the last line, without newline (or cut short by an error)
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
#endif

// SPDX-License-Identifier: Apache-2.0
#include "platform/node_file.h"

#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "platform/node_io.h"

namespace dpp::platform {
namespace {

// An open interrupted by a signal is retried, as a read is.
int open_node(Node node) {
  int fd;
  do {
    fd = open_node_once(node);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

NodeFile::NodeFile(Node node) : fd_(open_node(node)) {}

NodeFile::~NodeFile() {
  free(buffer_);
  if (fd_ >= 0) ::close(fd_);
}

bool NodeFile::allocate_line_buffer() {
  buffer_ = allocate_line(kLineBufferSize);
  if (buffer_ == nullptr) return false;
  capacity_ = kLineBufferSize;
  return true;
}

// Doubles the buffer up to its bound. The bound is far below SIZE_MAX / 2 on every target, so
// the doubling cannot wrap, 32-bit ones included.
static_assert(NodeFile::kMaxLineBuffer <= SIZE_MAX / 2 && NodeFile::kMaxNodeBytes <= SIZE_MAX / 2,
              "the buffer's growth and the byte count must not wrap");
bool NodeFile::grow() {
  const size_t larger = capacity_ > kMaxLineBuffer / 2 ? kMaxLineBuffer : capacity_ * 2;
  char* grown = enlarge_line(buffer_, larger);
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
  if (end_ + 1 == capacity_ && capacity_ < kMaxLineBuffer && !grow()) return false;
  // A full buffer at its bound holds a line one byte under it: only the node's end may follow.
  // Likewise a node read to one byte under its own bound. In either case the free byte takes
  // one more read, which tells the end (a line or node within its bound, newline or not) from a
  // further byte (one that reaches the bound). So no byte at or past a bound is ever parsed.
  const bool probe = end_ + 1 == capacity_ || bytes_read_ == kMaxNodeBytes - 1;
  size_t room = 1;
  if (!probe) {
    room = capacity_ - 1 - end_;
    if (room > kMaxNodeBytes - 1 - bytes_read_) room = kMaxNodeBytes - 1 - bytes_read_;
  }
  ssize_t got;
  do {
    got = read_node(fd_, buffer_ + end_, room);
  } while (got < 0 && errno == EINTR);
  if (got < 0) stop_ = NodeStop::kReadError;
  if (got <= 0) return false;  // the end of the node, or an error that ends it
  bytes_read_ += static_cast<size_t>(got);
  if (probe) {
    stop_ = NodeStop::kTooLong;
    return false;
  }
  at_end_ = false;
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

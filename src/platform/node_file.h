// SPDX-License-Identifier: Apache-2.0
// Node seam: opens the display driver's sysfs nodes and reads them line by line.
#ifndef DISPLAY_PP_PLATFORM_NODE_FILE_H_
#define DISPLAY_PP_PLATFORM_NODE_FILE_H_

#include <stddef.h>

#include "display_pp.h"
#include "platform/node_io.h"

namespace dpp::platform {

// Why reading stopped before the end of the node.
enum class NodeStop {
  kNone,         // not stopped, or stopped at the node's end
  kReadError,    // read(2) failed (EIO, or EAGAIN on a node that has nothing to give)
  kOutOfMemory,  // a longer line found no memory
  kTooLong,      // the node or one of its lines went past its bound
};

// One node opened for one call: the node is closed and the line buffer released when this goes
// out of scope, on every path. The node is read straight into the line buffer with read(2), so a
// read costs one open, as many reads as the content needs and one close, and one allocation.
class NodeFile {
 public:
  // Size of the line buffer taken before the first read; it grows for longer lines.
  static constexpr size_t kLineBufferSize = 4096;
  // A sysfs attribute holds at most one page. These bounds are far above that, and above any
  // line the tests write, yet keep a node that never ends (a FIFO, /dev/zero, a file another
  // process keeps appending to) from holding the caller or growing it without limit.
  static constexpr size_t kMaxLineBuffer = DISPLAY_PP_LINE_MAX_BYTES;
  static constexpr size_t kMaxNodeBytes = DISPLAY_PP_NODE_MAX_BYTES;

  // Opens the node for reading, close-on-exec and non-blocking (kNodeOpenFlags).
  explicit NodeFile(Node node);
  ~NodeFile();
  NodeFile(const NodeFile&) = delete;
  NodeFile& operator=(const NodeFile&) = delete;

  bool is_open() const { return fd_ >= 0; }

  // Takes the line buffer from the heap; false when there is no memory for it.
  bool allocate_line_buffer();

  // The next line, its newline included (the last line may have none), zero-terminated. A line
  // may hold zero bytes of its own; its text then ends at the first. Returns nullptr at the end
  // of the node, and when reading stops before it (see stop()): a line cut short that way is not
  // a line and is never returned, while the lines before it were. Reads only as far as the line
  // needs.
  char* read_line();

  // Why the last nullptr of read_line() came before the end of the node, if it did.
  NodeStop stop() const { return stop_; }

 private:
  // Reads more of the node behind the unread bytes, first moving them to the buffer's start
  // and growing it when full. False at the end of the node or when reading stops.
  bool fill();
  bool grow();

  int fd_;
  char* buffer_ = nullptr;
  size_t capacity_ = 0;
  size_t line_start_ = 0;  // the unread bytes are [line_start_, end_)
  size_t end_ = 0;
  size_t scanned_ = 0;     // no newline in [line_start_, scanned_)
  size_t bytes_read_ = 0;  // of the whole node: at most kMaxNodeBytes - 1 are kept
  char overwritten_ = 0;   // the byte the last line's terminator replaced, at line_start_
  bool at_end_ = false;
  NodeStop stop_ = NodeStop::kNone;
};

}  // namespace dpp::platform

#endif  // DISPLAY_PP_PLATFORM_NODE_FILE_H_

// Node seam: opens the display driver's sysfs nodes and reads them line by line.
#ifndef DISPLAY_PP_PLATFORM_NODE_FILE_H_
#define DISPLAY_PP_PLATFORM_NODE_FILE_H_

#include <cstddef>
#include <cstdio>

namespace dpp::platform {

enum class Node {
  kCapabilities,  // /sys/class/graphics/fb0/grx/caps
  kSplit,         // /sys/class/graphics/fb0/kvx_fb_split
};

// One node opened for one call: the node is closed and the line buffer released when this goes
// out of scope, on every path.
class NodeFile {
 public:
  // Size of the line buffer taken before the first read; it grows for longer lines.
  static constexpr size_t kLineBufferSize = 4096;

  // Opens the node for reading, close-on-exec.
  explicit NodeFile(Node node);
  ~NodeFile();
  NodeFile(const NodeFile&) = delete;
  NodeFile& operator=(const NodeFile&) = delete;

  bool is_open() const { return file_ != nullptr; }

  // Takes the line buffer from the heap; false when there is no memory for it.
  bool allocate_line_buffer();

  // Reads the next line, newline included, zero-terminated. Returns nullptr at the end of the
  // node, on a read error, or when a longer line finds no memory.
  char* read_line();

 private:
  FILE* file_;
  char* line_ = nullptr;
  size_t capacity_ = 0;
};

}  // namespace dpp::platform

#endif  // DISPLAY_PP_PLATFORM_NODE_FILE_H_

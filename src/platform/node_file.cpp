#include "platform/node_file.h"

#include <sys/types.h>

#include <cstdlib>

#ifdef DISPLAY_PP_TEST_HOOKS
#include <atomic>
#include <climits>

#include "platform/internal.h"
#endif

namespace dpp::platform {
namespace {

constexpr const char kCapabilitiesPath[] = "/sys/class/graphics/fb0/grx/caps";
constexpr const char kSplitPath[] = "/sys/class/graphics/fb0/kvx_fb_split";

#ifdef DISPLAY_PP_TEST_HOOKS
constexpr const char kCapabilitiesLeaf[] = "grx/caps";
constexpr const char kSplitLeaf[] = "kvx_fb_split";

std::atomic<const char*> g_sysfs_root{nullptr};
std::atomic<int> g_failing_allocations{0};

// The node below the root the tests moved, or nullptr to read the real node.
FILE* open_moved_node(Node node, bool& moved) {
  const char* root = g_sysfs_root.load(std::memory_order_acquire);
  moved = root != nullptr;
  if (!moved) return nullptr;
  char path[PATH_MAX];
  const int length = std::snprintf(path, sizeof(path), "%s/%s", root,
                                   node == Node::kCapabilities ? kCapabilitiesLeaf : kSplitLeaf);
  if (length < 0 || static_cast<size_t>(length) >= sizeof(path)) return nullptr;
  return std::fopen(path, "re");
}

// Consumes one injected allocation failure, if any is pending.
bool allocation_should_fail() {
  int pending = g_failing_allocations.load(std::memory_order_relaxed);
  while (pending > 0) {
    if (g_failing_allocations.compare_exchange_weak(pending, pending - 1,
                                                    std::memory_order_relaxed)) {
      return true;
    }
  }
  return false;
}
#endif

// Display services start child processes from other threads while a node is open: the node's
// descriptor is opened close-on-exec ("e"), so that no child inherits it.
FILE* open_node(Node node) {
#ifdef DISPLAY_PP_TEST_HOOKS
  bool moved = false;
  FILE* file = open_moved_node(node, moved);
  if (moved) return file;
#endif
  return node == Node::kCapabilities ? std::fopen(kCapabilitiesPath, "rbe")
                                     : std::fopen(kSplitPath, "re");
}

}  // namespace

NodeFile::NodeFile(Node node) : file_(open_node(node)) {}

NodeFile::~NodeFile() {
  std::free(line_);
  if (file_ != nullptr) std::fclose(file_);
}

bool NodeFile::allocate_line_buffer() {
#ifdef DISPLAY_PP_TEST_HOOKS
  if (allocation_should_fail()) return false;
#endif
  line_ = static_cast<char*>(std::malloc(kLineBufferSize));
  if (line_ == nullptr) return false;
  capacity_ = kLineBufferSize;
  return true;
}

char* NodeFile::read_line() {
  // getline() grows the buffer with realloc and keeps line_ pointing at its current address,
  // which is the one the destructor releases.
  const ssize_t length = getline(&line_, &capacity_, file_);
  return length < 0 ? nullptr : line_;
}

}  // namespace dpp::platform

#ifdef DISPLAY_PP_TEST_HOOKS
void dpp_internal_set_sysfs_root(const char* root) {
  dpp::platform::g_sysfs_root.store(root, std::memory_order_release);
}

void dpp_internal_fail_line_buffer_allocations(int count) {
  dpp::platform::g_failing_allocations.store(count, std::memory_order_relaxed);
}
#endif

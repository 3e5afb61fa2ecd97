#include "platform/node_file.h"

#include <sys/types.h>
#include <atomic>
#include <climits>
#include <cstdlib>

#include "platform/internal.h"

namespace dpp::platform {
namespace {

constexpr const char kCapabilitiesPath[] = "/sys/class/graphics/fb0/grx/caps";
constexpr const char kSplitPath[] = "/sys/class/graphics/fb0/kvx_fb_split";
constexpr const char kCapabilitiesLeaf[] = "grx/caps";
constexpr const char kSplitLeaf[] = "kvx_fb_split";

std::atomic<const char*> g_sysfs_root{nullptr};
std::atomic<int> g_failing_allocations{0};

FILE* open_node(Node node, const char* mode) {
  const char* root = g_sysfs_root.load(std::memory_order_acquire);
  if (root == nullptr) {
    return std::fopen(node == Node::kCapabilities ? kCapabilitiesPath : kSplitPath, mode);
  }
  char path[PATH_MAX];
  const int length = std::snprintf(path, sizeof(path), "%s/%s", root,
                                   node == Node::kCapabilities ? kCapabilitiesLeaf : kSplitLeaf);
  if (length < 0 || static_cast<size_t>(length) >= sizeof(path)) return nullptr;
  return std::fopen(path, mode);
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

}  // namespace

NodeFile::NodeFile(Node node, const char* mode) : file_(open_node(node, mode)) {}

NodeFile::~NodeFile() {
  std::free(line_);
  if (file_ != nullptr) std::fclose(file_);
}

bool NodeFile::allocate_line_buffer() {
  if (allocation_should_fail()) return false;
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

void dpp_internal_set_sysfs_root(const char* root) {
  dpp::platform::g_sysfs_root.store(root, std::memory_order_release);
}

void dpp_internal_fail_line_buffer_allocations(int count) {
  dpp::platform::g_failing_allocations.store(count, std::memory_order_relaxed);
}

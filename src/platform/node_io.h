// SPDX-License-Identifier: Apache-2.0
// Where a node file meets the system: opening a node, reading it, and the line buffer's memory.
// The shipped library links node_io.cpp, the real paths and calls and nothing else; the internal
// archive links node_io_testing.cpp in its place, whose variants the testing entry points of
// private/display_pp_testing.h steer (a moved root, shaped reads, injected failures).
#ifndef DISPLAY_PP_PLATFORM_NODE_IO_H_
#define DISPLAY_PP_PLATFORM_NODE_IO_H_

#include <fcntl.h>
#include <stddef.h>
#include <sys/types.h>

#include "display_pp.h"

namespace dpp::platform {

enum class Node {
  kCapabilities,  // DISPLAY_PP_CAPS_NODE_PATH
  kSplit,         // DISPLAY_PP_SPLIT_NODE_PATH
};

// Each node's path is the driver's folder, "/" and the node's leaf; a scratch root stands in for
// the folder.
constexpr const char* node_path(Node node) {
  return node == Node::kCapabilities ? DISPLAY_PP_CAPS_NODE_PATH : DISPLAY_PP_SPLIT_NODE_PATH;
}
constexpr const char* node_leaf(Node node) {
  return node == Node::kCapabilities ? DISPLAY_PP_CAPS_NODE_LEAF : DISPLAY_PP_SPLIT_NODE_LEAF;
}

// Display services start child processes from other threads while a node is open: the node's
// descriptor is opened close-on-exec, so that no child inherits it. sysfs ignores O_NONBLOCK,
// and a FIFO in a node's place then gives an ordinary read failure instead of blocking the
// caller.
inline constexpr int kNodeOpenFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;

// One open(2) of the node: a descriptor, or -1 with errno set (EINTR included: the caller
// retries).
int open_node_once(Node node);

// One read(2) of an open node.
ssize_t read_node(int fd, char* buffer, size_t size);

// The line buffer's memory: malloc(3) and realloc(3).
char* allocate_line(size_t size);
char* enlarge_line(char* buffer, size_t size);

// Called by a read of the capability node once its scan is over and before it stores anything
// into the cache. Nothing in the shipped library; the testing archive can hold the thread here,
// so that a test makes a slow first read finish after a fast one.
void caps_scan_done();

}  // namespace dpp::platform

#endif  // DISPLAY_PP_PLATFORM_NODE_IO_H_

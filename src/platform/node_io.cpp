// SPDX-License-Identifier: Apache-2.0
// The node file's system calls as the shipped library makes them: the driver's real nodes, and
// nothing between the library and the system.
#include "platform/node_io.h"

#include <stdlib.h>
#include <unistd.h>

namespace dpp::platform {

int open_node_once(Node node) { return ::open(node_path(node), kNodeOpenFlags); }

ssize_t read_node(int fd, char* buffer, size_t size) { return ::read(fd, buffer, size); }

char* allocate_line(size_t size) { return static_cast<char*>(malloc(size)); }

char* enlarge_line(char* buffer, size_t size) { return static_cast<char*>(realloc(buffer, size)); }

void caps_scan_done() {}

}  // namespace dpp::platform

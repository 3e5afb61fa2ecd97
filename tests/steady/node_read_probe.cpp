// SPDX-License-Identifier: Apache-2.0
// Makes exactly one node read between two marker system calls, so that strace can count what
// the read itself costs. Usage: node_read_probe SYSFS_DIR caps|split
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display_pp.h"
#include "private/display_pp_testing.h"

namespace {
// getppid is otherwise never called by this program or the library.
void marker() { syscall(SYS_getppid); }
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[2], "caps") != 0 && std::strcmp(argv[2], "split") != 0)) {
    std::fprintf(stderr, "usage: %s SYSFS_DIR caps|split\n", argv[0]);
    return 2;
  }
  display_pp_testing_set_sysfs_root(argv[1]);
  const bool split = std::strcmp(argv[2], "split") == 0;

  // Grow the heap beforehand, so that the read's own allocations need no brk.
  std::free(std::malloc(100000));
  int32_t rev = 0;
  if (split && display_pp_get_hw_revision(&rev) != 0) return 1;

  marker();
  const int32_t result = split ? display_pp_has_right_split() : display_pp_get_hw_revision(&rev);
  marker();
  std::printf("%s: %d\n", argv[2], split ? result : rev);
  return 0;
}

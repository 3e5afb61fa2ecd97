// SPDX-License-Identifier: Apache-2.0
// Fills the capability cache from a fixture node, then makes every steady-state call a given
// number of times. Run under strace with 0 and with a million iterations: the two runs must
// make the same system calls. Usage: steady_state_loop SYSFS_DIR ITERATIONS
#include <cstdio>
#include <cstdlib>

#include "display_pp.h"
#include "private/display_pp_testing.h"
#include "steady/steady_calls.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SYSFS_DIR ITERATIONS\n", argv[0]);
    return 2;
  }
  display_pp_testing_set_sysfs_root(argv[1]);
  const long iterations = std::strtol(argv[2], nullptr, 10);
  int32_t rev = 0;
  if (display_pp_get_hw_revision(&rev) != 0) return 1;

  int failures = 0;
  for (long i = 0; i < iterations; ++i) {
    failures += dpp::testing::run_steady_calls(static_cast<int32_t>(i & 0x7FFFFFFF));
  }
  std::printf("revision %d, %ld iterations, %d failures\n", rev, iterations, failures);
  return failures == 0 ? 0 : 1;
}

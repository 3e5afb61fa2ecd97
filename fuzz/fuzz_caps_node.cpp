// SPDX-License-Identifier: Apache-2.0
// The capability node reader on arbitrary node contents, read whole and then again with short
// reads and a failing read drawn from the input: a read either fails and leaves the cache
// empty, or leaves a non-zero revision that both getters then answer from; and a shaped read
// that succeeds answers exactly what the plain read of the same node answered.
#include <cstddef>
#include <cstdint>

#include "display_pp.h"
#include "fuzz_support.h"
#include "private/display_pp_testing.h"

namespace {

struct Answer {
  int32_t result;
  int32_t rev;
  int32_t width;
};

Answer read_caps() {
  using namespace dpp::fuzz;
  display_pp_testing_reset_caps_cache();
  Answer answer{0, 0, 0};
  answer.result = without_descriptor_left([&] { return display_pp_get_hw_revision(&answer.rev); });
  if (answer.result != 0 && answer.result != -1) fail("revision getter result");
  if (answer.result == 0) {
    if (answer.rev == 0) fail("success with revision 0");
    plain_reads();
    if (display_pp_get_max_mixer_width(&answer.width) != 0) fail("cached width");
  }
  return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dpp::fuzz;
  sysfs_root();
  const ShapedNode node = shaped_node(data, size);
  write_node(DISPLAY_PP_CAPS_NODE_LEAF, node.data, node.size);

  plain_reads();
  const Answer plain = read_caps();
  if (plain.result == 0) {
    // Filled: the answers come from the cache, with the node gone.
    write_node(DISPLAY_PP_CAPS_NODE_LEAF, nullptr, 0);
    int32_t again = 0;
    if (display_pp_get_hw_revision(&again) != 0 || again != plain.rev) fail("cached revision");
    write_node(DISPLAY_PP_CAPS_NODE_LEAF, node.data, node.size);
  } else {
    int32_t width = 0;
    if (without_descriptor_left([&] { return display_pp_get_max_mixer_width(&width); }) != -1) {
      fail("width getter succeeded on a node the revision getter rejected");
    }
  }

  shape_reads(node);
  const Answer shaped = read_caps();
  plain_reads();
  if (shaped.result == 0 &&
      (plain.result != 0 || shaped.rev != plain.rev || shaped.width != plain.width)) {
    fail("a shaped read answered what the node does not hold");
  }
  return 0;
}

// SPDX-License-Identifier: Apache-2.0
// The right split query on arbitrary split node contents, with a revision that reads the node,
// read whole and then with short reads and a failing read drawn from the input: the answer is
// 0 or 1, nothing stays open, and a shaped read says "split" only where the whole read does.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "display_pp.h"
#include "fuzz_support.h"
#include "scratch_device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dpp::fuzz;
  static const bool filled = [] {
    sysfs_root();
    // The example device's revision, which has a split.
    const char* caps = dpp::emulation::example_caps_node();
    write_node(DISPLAY_PP_CAPS_NODE_LEAF, reinterpret_cast<const uint8_t*>(caps),
               std::strlen(caps));
    int32_t rev = 0;
    return display_pp_get_hw_revision(&rev) == 0;
  }();
  if (!filled) fail("fixture revision");
  const ShapedNode node = shaped_node(data, size);
  write_node(DISPLAY_PP_SPLIT_NODE_LEAF, node.data, node.size);
  plain_reads();
  const int32_t plain = without_descriptor_left([] { return display_pp_has_right_split(); });
  if (plain != 0 && plain != 1) fail("split result");
  shape_reads(node);
  const int32_t shaped = without_descriptor_left([] { return display_pp_has_right_split(); });
  plain_reads();
  if (shaped != 0 && shaped != 1) fail("shaped split result");
  if (shaped == 1 && plain != 1) fail("a shaped read found a split the node does not hold");
  return 0;
}

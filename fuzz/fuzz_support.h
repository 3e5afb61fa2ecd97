// SPDX-License-Identifier: Apache-2.0
// Shared set-up of the fuzz targets: a scratch sysfs folder, a quiet log, and a check that no
// call into the library leaves a descriptor open.
#ifndef DISPLAY_PP_FUZZ_FUZZ_SUPPORT_H_
#define DISPLAY_PP_FUZZ_FUZZ_SUPPORT_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace dpp::fuzz {

// Creates the scratch folder once and points the library at it; silences the host log, which
// would otherwise print every failure of every input.
const std::string& sysfs_root();

// Replaces the node at `relative` (below the sysfs root) with exactly these bytes.
void write_node(const char* relative, const uint8_t* data, size_t size);

// The lowest descriptor number that is free now.
int lowest_free_descriptor();

// Aborts with a message: a broken invariant is a finding.
[[noreturn]] void fail(const char* what);

// Makes one call into the library and aborts when it left a descriptor open. The snapshot is
// taken right around the call: libFuzzer opens descriptors of its own between inputs (its
// symbolizer's pipes, when it reports a new function), and those must not count as ours.
template <typename Call>
auto without_descriptor_left(Call call) {
  const int before = lowest_free_descriptor();
  const auto result = call();
  if (lowest_free_descriptor() != before) fail("a descriptor was left open");
  return result;
}

// The node reads an input asks for: its first two bytes (when it has them) shape every read
// of the node, and the rest is the node. The first byte caps each read at that many bytes (0:
// none), the second makes one read fail: its low six bits say which (0: none), its top bits
// with which error (EIO, EAGAIN, EINTR or ENOMEM).
struct ShapedNode {
  int max_bytes = 0;
  int failing_read = 0;
  int error = 0;
  const uint8_t* data = nullptr;
  size_t size = 0;
};
ShapedNode shaped_node(const uint8_t* data, size_t size);

// Applies the shape to the library's node reads, or restores plain reads.
void shape_reads(const ShapedNode& node);
void plain_reads();

// Whether lo <= value <= hi.
inline bool in(int32_t value, int32_t lo, int32_t hi) { return value >= lo && value <= hi; }

}  // namespace dpp::fuzz

#endif  // DISPLAY_PP_FUZZ_FUZZ_SUPPORT_H_

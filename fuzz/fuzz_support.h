// Shared set-up of the fuzz targets: a scratch sysfs folder, a quiet log, and a check that no
// descriptor stays open.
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

// Aborts when a descriptor opened by the library is still open.
void check_no_descriptor_left();

// Whether lo <= value <= hi.
inline bool in(int32_t value, int32_t lo, int32_t hi) { return value >= lo && value <= hi; }

// Aborts with a message: a broken invariant is a finding.
[[noreturn]] void fail(const char* what);

}  // namespace dpp::fuzz

#endif  // DISPLAY_PP_FUZZ_FUZZ_SUPPORT_H_

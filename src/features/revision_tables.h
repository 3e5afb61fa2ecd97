// SPDX-License-Identifier: Apache-2.0
// The hardware revisions on which SVI and AD exist. A revision matches only when it equals a
// listed value exactly: no part of it is masked off.
#ifndef DISPLAY_PP_FEATURES_REVISION_TABLES_H_
#define DISPLAY_PP_FEATURES_REVISION_TABLES_H_

#include <stddef.h>
#include <stdint.h>

namespace dpp::features {

// Whether `rev` is one of `revisions`. The count is part of the type, so each query's search is
// compiled for its own list: a few compares, no loop over a pointer and a length.
template <size_t kCount>
constexpr bool listed(const int32_t (&revisions)[kCount], int32_t rev) {
  for (const int32_t listed_rev : revisions) {
    if (listed_rev == rev) return true;
  }
  return false;
}

inline constexpr int32_t kSviRevisions[] = {
    0x131, 0x10000000, 0x10010000, 0x10010001, 0x10010002, 0x10020000, 0x10060000, 0x100C0000,
};
inline constexpr int32_t kAdRevisions[] = {
    0x10020001, 0x10030000, 0x10030001, 0x10050000, 0x10080000, 0x10090000, 0x100A0000,
};

static_assert(listed(kSviRevisions, 0x131) && !listed(kSviRevisions, 0x10030000) &&
                  listed(kAdRevisions, 0x10030000),
              "the lists are searched for exact revisions");

}  // namespace dpp::features

#endif  // DISPLAY_PP_FEATURES_REVISION_TABLES_H_

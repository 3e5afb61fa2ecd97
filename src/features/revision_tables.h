// SPDX-License-Identifier: Apache-2.0
// The hardware revisions on which SVI and AD exist. A revision matches only when it equals a
// listed value exactly: no part of it is masked off.
#ifndef DISPLAY_PP_FEATURES_REVISION_TABLES_H_
#define DISPLAY_PP_FEATURES_REVISION_TABLES_H_

#include <stddef.h>
#include <stdint.h>

namespace dpp::features {

struct RevisionTable {
  const int32_t* revisions;
  size_t count;

  bool contains(int32_t rev) const {
    for (size_t i = 0; i < count; ++i) {
      if (revisions[i] == rev) return true;
    }
    return false;
  }
};

inline constexpr int32_t kSviRevisionList[] = {
    0x131, 0x10000000, 0x10010000, 0x10010001, 0x10010002, 0x10020000, 0x10060000, 0x100C0000,
};
inline constexpr int32_t kAdRevisionList[] = {
    0x10020001, 0x10030000, 0x10030001, 0x10050000, 0x10080000, 0x10090000, 0x100A0000,
};

inline constexpr RevisionTable kSviRevisions{
    kSviRevisionList, sizeof(kSviRevisionList) / sizeof(kSviRevisionList[0])};
inline constexpr RevisionTable kAdRevisions{kAdRevisionList,
                                            sizeof(kAdRevisionList) / sizeof(kAdRevisionList[0])};

}  // namespace dpp::features

#endif  // DISPLAY_PP_FEATURES_REVISION_TABLES_H_

// SPDX-License-Identifier: Apache-2.0
// Which optional post-processing features the build and the hardware offer.
#include <stdint.h>

#include "caps/caps_cache.h"
#include "display_pp.h"
#include "features/feature_property.h"
#include "features/revision_tables.h"
#include "platform/log.h"

namespace dpp::features {
namespace {

constexpr const char kCablKey[] = DISPLAY_PP_PROPERTY_CABL;
constexpr const char kPanelTypeKey[] = DISPLAY_PP_PROPERTY_PANEL_TYPE;
constexpr const char kSviKey[] = DISPLAY_PP_PROPERTY_SVI;
constexpr const char kAdKey[] = DISPLAY_PP_PROPERTY_AD;

// FOSS runs only on CABL level 2 with panel type 1.
constexpr int32_t kFossCablLevel = 2;
constexpr int32_t kFossPanelType = 1;

// PA v2 hardware starts right after this revision.
constexpr int32_t kLastRevisionBeforePaV2 = DISPLAY_PP_LAST_REVISION_BEFORE_PA_V2;

int32_t cabl_level() { return read_number_property(kCablKey); }

// SVI and AD are reported only when the build asks for the feature and the hardware has it. A
// negative property is an error in the build and is logged; 0 means the build doesn't ask.
// Neither of those asks for the hardware revision.
template <size_t kCount>
int32_t build_and_hardware_agree(const char* function, const char* feature, const char* key,
                                 const int32_t (&revisions)[kCount]) {
  const int32_t requested = read_number_property(key);
  if (is_build_error(requested)) {
    platform::log(platform::kLogError, "%s: Error reading %s build property, ret=%d", function,
                  feature, requested);
    return 0;
  }
  if (!asks_for_feature(requested)) return 0;

  const int32_t rev = caps::hw_revision();
  if (rev == 0) {
    platform::log(platform::kLogError, "%s: Checking GRXS HW version failed", function);
    return 0;
  }
  return listed(revisions, rev) ? 1 : 0;
}

constexpr int32_t has_pa_v2(int32_t rev) { return rev > kLastRevisionBeforePaV2 ? 1 : 0; }

// The PA v2 answer while the cache is empty: out of line and reached as a tail call, so that the
// cached answer is a load, a test and a compare, with no stack frame.
__attribute__((noinline)) int32_t pa_v2_reading_revision() {
  const int32_t rev = caps::read_hw_revision();
  return rev == 0 ? -1 : has_pa_v2(rev);
}

}  // namespace
}  // namespace dpp::features

extern "C" {

int32_t display_pp_cabl_supported(void) { return dpp::features::cabl_level(); }

int32_t display_pp_foss_supported(void) {
  using namespace dpp::features;
  if (cabl_level() != kFossCablLevel) return 0;
  return read_number_property(kPanelTypeKey) == kFossPanelType ? 1 : 0;
}

int32_t display_pp_svi_supported(void) {
  using namespace dpp::features;
  return build_and_hardware_agree(__func__, "SVI", kSviKey, kSviRevisions);
}

int32_t display_pp_ad_supported(void) {
  using namespace dpp::features;
  return build_and_hardware_agree(__func__, "AD", kAdKey, kAdRevisions);
}

int32_t display_pp_pa_v2_supported(void) {
  using namespace dpp::features;
  const int32_t rev = dpp::caps::cached_hw_rev();
  if (rev == 0) return pa_v2_reading_revision();
  return has_pa_v2(rev);
}

}  // extern "C"

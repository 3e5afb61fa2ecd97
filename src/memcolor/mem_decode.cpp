// SPDX-License-Identifier: Apache-2.0
// One zone block of the kernel record back into native memory-colour settings.
#include "display_pp.h"
#include "memcolor/gain.h"
#include "memcolor/mem_scales.h"
#include "platform/log.h"

namespace dpp::memcolor {
namespace {

// The amount a gain field stands for, on the gain's own scale.
int32_t amount(uint32_t gain_field, uint32_t degrees) {
  return amount_for(pa::signed_field(gain_field, kGainFieldBits), degrees);
}

// Saturation and value come back on the rescaled scale and are rescaled to native 100. No clamping:
// what the kernel holds is reported as it is.
inline void decode(const uint32_t* block, uint32_t degrees, pa_mem_native_params& native) {
  const uint32_t hue_adjust = block[0];
  const uint32_t sat_val_adjust = block[1];
  native.hue = amount(hue_adjust >> kHighGainShift, degrees);
  native.saturation =
      amount(sat_val_adjust & kGainMask, degrees) * pa::kNativePercent / kRescaledPercent;
  native.value =
      amount(sat_val_adjust >> kHighGainShift, degrees) * pa::kNativePercent / kRescaledPercent;
}

// A hue offset below one degree: the notice, and the caller's record takes the default offset
// (its gain kept, bits 11-15 cleared). Rare, so out of line and reached as a tail call: the
// common path then saves no registers for the log call.
__attribute__((noinline, cold)) int32_t decode_with_default_offset(uint32_t* block,
                                                                   pa_mem_native_params& native) {
  platform::log(platform::kLogDebug, kHueOffsetNotice, "display_pp_pa_mem_ker_to_native_params",
                static_cast<int32_t>(kDefaultOffsetDegrees));
  block[0] = (block[0] & (kGainMask << kHighGainShift)) | kDefaultHueOffset;
  decode(block, kDefaultOffsetDegrees, native);
  return 0;
}

}  // namespace
}  // namespace dpp::memcolor

extern "C" {

int32_t display_pp_pa_mem_ker_to_native_params(uint32_t* words, uint32_t word_index,
                                               pa_mem_native_params* native) {
  using namespace dpp::memcolor;
  if (words == nullptr || native == nullptr) return -1;
  uint32_t* block = words + word_index;
  const uint32_t degrees = offset_degrees(block[0]);
  if (degrees == 0) return decode_with_default_offset(block, *native);
  decode(block, degrees, *native);
  return 0;
}

}  // extern "C"
